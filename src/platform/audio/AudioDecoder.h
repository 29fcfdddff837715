#pragma once
// Reads sound files (WAV, OGG and the other formats libsndfile knows) into 16-bit samples, whole
// or a piece at a time.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

/// The samples of a decoded file: interleaved 16-bit frames, mono or stereo.
struct DecodedAudio {
    int frequency = 0;
    int channels = 0;
    std::vector<int16_t> samples;
};

/// An open sound file read in pieces: what a stream decodes a little ahead of the device with.
/// Files with more than two channels come out mixed down to mono. Not shared between threads.
class AudioFileReader {
    struct Passkey {};
    struct File;

public:
    /// Opens `path` and reads its header; null with `error` set when it is no sound file.
    static std::unique_ptr<AudioFileReader> Open(const std::filesystem::path& path,
                                                 std::string& error);

    AudioFileReader(Passkey, std::unique_ptr<File> file, int frequency, int fileChannels,
                    int64_t frames);
    ~AudioFileReader();
    AudioFileReader(const AudioFileReader&) = delete;
    AudioFileReader& operator=(const AudioFileReader&) = delete;

    int frequency() const { return _frequency; }
    /// The channels of what Read gives: 1 or 2.
    int channels() const { return _channels; }
    /// The frames the header announces (0 when it does not say).
    int64_t frames() const { return _frames; }

    /// Reads up to `frameCount` frames into `out` (channels() samples each) from where the file
    /// stands; the frames read, 0 at the end, -1 on a read error (`error` set).
    int64_t Read(int16_t* out, int64_t frameCount, std::string& error);
    /// Moves to frame `frame` of the file; false when the file cannot seek there.
    bool Seek(int64_t frame);

private:
    std::unique_ptr<File> _file;
    int _frequency;
    int _fileChannels;
    int _channels;
    int64_t _frames;
    std::vector<int16_t> _mixdown;  // a piece of a many-channel file before it becomes mono
};

/// Decodes the file at `path`. Files with more than two channels are mixed down to mono.
/// Returns false with `error` set when the file cannot be read or holds no sound.
bool DecodeAudioFile(const std::filesystem::path& path, DecodedAudio& out, std::string& error);
