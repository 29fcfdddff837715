#pragma once
// A sound held in memory as 16-bit samples, ready for any audio backend to play.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

/// Immutable decoded sound: mono or stereo 16-bit frames at a sample rate, with a name.
/// Shared by every source that plays it; backends keep their device copy while it lives.
class AudioClip {
    struct Passkey {};

public:
    /// A clip from interleaved samples; null (with a logged error) when `frequency` is not
    /// positive, `channels` is not 1 or 2, or `samples` is empty or not whole frames.
    static std::shared_ptr<AudioClip> Create(std::string name, int frequency, int channels,
                                             std::vector<int16_t> samples);
    /// Decodes a WAV or OGG file; the clip is named after the file without its extension.
    /// Null (with a logged error) when the file cannot be read.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& path);
    /// Loads a sound file found under the asset roots, e.g. "audio/sfx/Hover.wav".
    static std::shared_ptr<AudioClip> LoadAsset(const std::string& relativePath);

    AudioClip(Passkey, std::string name, int frequency, int channels, std::vector<int16_t> samples);

    /// The lookup name (for loaded files, the file name without extension).
    const std::string& name() const { return _name; }
    /// Duration in seconds at pitch 1.
    float length() const { return static_cast<float>(_frames) / static_cast<float>(_frequency); }
    /// Sample frames per second.
    int frequency() const { return _frequency; }
    /// 1 (mono) or 2 (stereo).
    int channels() const { return _channels; }
    /// Number of sample frames (one sample per channel each).
    int64_t samples() const { return _frames; }
    /// The interleaved samples.
    const std::vector<int16_t>& data() const { return _data; }

private:
    std::string _name;
    int _frequency;
    int _channels;
    int64_t _frames;
    std::vector<int16_t> _data;
};
