/*
 * Makes audio clips either from samples in memory or from files whose header alone is read at
 * first. For a file, the length, rate and channels are fixed at that point; the samples are
 * decoded when data() is first called, or read piecemeal through OpenReader. The factories log a
 * problem and return null, so a clip that exists has passed their checks.
 */
#include "platform/audio/AudioClip.h"

#include <utility>

#include "platform/audio/AudioDecoder.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int frequency, int channels,
                                             std::vector<int16_t> samples) {
    const char* problem = nullptr;
    if (frequency <= 0) {
        problem = "its sample rate is not positive";
    } else if (channels != 1 && channels != 2) {
        // This test must come before the whole-frames test, which divides by the channel count.
        // Five samples in stereo, for instance, are refused there.
        problem = "only mono and stereo clips are supported";
    } else if (samples.empty()) {
        problem = "it has no samples";
    } else if (samples.size() % static_cast<size_t>(channels) != 0) {
        problem = "its samples do not make whole frames";
    }
    if (problem != nullptr) {
        Log::Error("Audio clip '" + name + "' was not made: " + problem);
        return nullptr;
    }
    return std::make_shared<AudioClip>(Passkey{}, std::move(name), frequency, channels,
                                       std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path) {
    return Open(path, false);
}

std::shared_ptr<AudioClip> AudioClip::LoadStreamed(const std::filesystem::path& path) {
    return Open(path, true);
}

std::shared_ptr<AudioClip> AudioClip::Open(const std::filesystem::path& path, bool stream) {
    std::string error;
    auto reader = AudioFileReader::Open(path, error);
    if (reader != nullptr && reader->frames() > 0) {
        // The size once decoded to 16-bit samples, not the size on disk: 10 seconds of stereo at
        // 44100 Hz come to 1,764,000 bytes. Clips above the bound are streamed even when the
        // caller did not ask for it.
        const int64_t bytes = reader->frames() * reader->channels() * int64_t{sizeof(int16_t)};
        return std::make_shared<AudioClip>(Passkey{}, path.stem().string(), reader->frequency(),
                                           reader->channels(), reader->frames(), path,
                                           stream || bytes > kStreamBytes);
    }
    // A header that announces no frames may still hold some (or says why there are none):
    // only decoding the whole file tells.
    DecodedAudio decoded;
    // Without a reader the decoding is skipped and the error logged is the one from opening. A
    // file decoded here becomes an in-memory clip, even for LoadStreamed, and Create still refuses
    // it if it turns out empty.
    if (reader == nullptr || !DecodeAudioFile(path, decoded, error)) {
        Log::Error("Audio clip '" + path.string() + "' could not be read: " + error);
        return nullptr;
    }
    return Create(path.stem().string(), decoded.frequency, decoded.channels,
                  std::move(decoded.samples));
}

std::shared_ptr<AudioClip> AudioClip::LoadAsset(const std::string& relativePath) {
    std::filesystem::path path = Resources::FindFile(relativePath);
    if (path.empty()) {
        Log::Error("Audio clip '" + relativePath + "' not found");
        return nullptr;
    }
    return Load(path);
}

// Marked as decoded from the start, so data() never looks for a file. Members initialise in the
// order they are declared, so `_frames` must be declared before `_data`, or it would count samples
// already moved away.
AudioClip::AudioClip(Passkey, std::string name, int frequency, int channels,
                     std::vector<int16_t> samples)
    : _name(std::move(name)),
      _frequency(frequency),
      _channels(channels),
      _frames(static_cast<int64_t>(samples.size()) / channels),
      _decoded(true),
      _data(std::move(samples)) {}

AudioClip::AudioClip(Passkey, std::string name, int frequency, int channels, int64_t frames,
                     std::filesystem::path file, bool streamed)
    : _name(std::move(name)),
      _frequency(frequency),
      _channels(channels),
      _frames(frames),
      _file(std::move(file)),
      _streamed(streamed) {}

// Several threads may ask at once: one decodes while the others wait in call_once. Later calls see
// the flag and skip that step.
const std::vector<int16_t>& AudioClip::data() const {
    if (!_decoded.load(std::memory_order_acquire)) {
        std::call_once(_decodeOnce, [this] { Decode(); });
    }
    return _data;
}

void AudioClip::Decode() const {
    DecodedAudio decoded;
    std::string error;
    // On failure the samples stay empty and the resize below fills the whole length with zeros: a
    // stereo clip of 1000 frames gives 2000 silent samples. The failure is final, since decoding
    // is not tried again.
    if (DecodeAudioFile(_file, decoded, error)) {
        _data = std::move(decoded.samples);
    } else {
        Log::Error("Audio clip '" + _file.string() + "' could not be read: " + error);
    }
    // The length was fixed from the header when the clip was made; a file that holds less (cut
    // short since) ends in silence, one that holds more is cut to it.
    _data.resize(static_cast<size_t>(_frames * _channels));
    // Set last, with release order, so a thread that reads true in data() also sees the finished
    // samples.
    _decoded.store(true, std::memory_order_release);
}

std::unique_ptr<AudioFileReader> AudioClip::OpenReader(std::string& error) const {
    if (_file.empty()) {
        error = "it was made in code, not read from a file";
        return nullptr;
    }
    auto reader = AudioFileReader::Open(_file, error);
    // A replaced file with another rate or channel count would not match what the clip has already
    // announced. The length is not compared here, so the reader's own frame count may differ from
    // the clip's.
    if (reader != nullptr &&
        (reader->frequency() != _frequency || reader->channels() != _channels)) {
        error = "the file changed since it was opened";
        return nullptr;
    }
    return reader;
}
