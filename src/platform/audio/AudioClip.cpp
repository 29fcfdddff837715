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
    DecodedAudio decoded;
    std::string error;
    if (!DecodeAudioFile(path, decoded, error)) {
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

AudioClip::AudioClip(Passkey, std::string name, int frequency, int channels,
                     std::vector<int16_t> samples)
    : _name(std::move(name)),
      _frequency(frequency),
      _channels(channels),
      _frames(static_cast<int64_t>(samples.size()) / channels),
      _data(std::move(samples)) {}
