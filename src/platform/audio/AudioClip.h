#pragma once
// A sound ready for any audio backend to play: 16-bit samples held in memory, or a sound file
// read when it is first played, or streamed from the file while it plays.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class AudioFileReader;

/// An immutable sound: mono or stereo 16-bit frames at a sample rate, with a name. Shared by
/// every source that plays it; backends keep their device copy while it lives.
///
/// A clip loaded from a file reads only the file's header at first: its samples are decoded on
/// the first call of data() (the first time a device plays it), so loading every sound of the
/// game costs no decoding. A long clip (music) is streamed: a device decodes it a little ahead
/// of where it plays through a reader of its own (OpenReader) and never holds it whole.
class AudioClip {
    struct Passkey {};

public:
    /// Clips whose samples would take more than this many bytes are streamed.
    static constexpr int64_t kStreamBytes = int64_t{1} << 20;

    /// A clip from interleaved samples; null (with a logged error) when `frequency` is not
    /// positive, `channels` is not 1 or 2, or `samples` is empty or not whole frames.
    static std::shared_ptr<AudioClip> Create(std::string name, int frequency, int channels,
                                             std::vector<int16_t> samples);
    /// Opens a WAV or OGG file (streamed when longer than kStreamBytes of samples); the clip is
    /// named after the file without its extension. Null (with a logged error) when the file
    /// cannot be read.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& path);
    /// Like Load, but the clip is streamed whatever its length.
    static std::shared_ptr<AudioClip> LoadStreamed(const std::filesystem::path& path);
    /// Loads a sound file found under the asset roots, e.g. "audio/sfx/Hover.wav".
    static std::shared_ptr<AudioClip> LoadAsset(const std::string& relativePath);

    AudioClip(Passkey, std::string name, int frequency, int channels, std::vector<int16_t> samples);
    AudioClip(Passkey, std::string name, int frequency, int channels, int64_t frames,
              std::filesystem::path file, bool streamed);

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
    /// Whether a device should stream this clip through OpenReader instead of taking data().
    bool streamed() const { return _streamed; }
    /// Whether the samples are in memory (always for clips made in code).
    bool decoded() const { return _decoded.load(std::memory_order_acquire); }
    /// The interleaved samples, samples() frames of them. A file clip decodes its file on the
    /// first call (from any thread); a file that fails to decode then logs an error and gives
    /// silence.
    const std::vector<int16_t>& data() const;
    /// A reader of the clip's file from its first frame, for streaming; null (with `error` set)
    /// for a clip made in code or a file that no longer opens.
    std::unique_ptr<AudioFileReader> OpenReader(std::string& error) const;

private:
    static std::shared_ptr<AudioClip> Open(const std::filesystem::path& path, bool stream);
    void Decode() const;

    std::string _name;
    int _frequency;
    int _channels;
    int64_t _frames;
    std::filesystem::path _file;  // empty for a clip made in code
    bool _streamed = false;
    mutable std::once_flag _decodeOnce;
    mutable std::atomic<bool> _decoded{false};
    mutable std::vector<int16_t> _data;
};
