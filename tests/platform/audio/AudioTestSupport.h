#pragma once
// Shared pieces of the audio tests: WAV files written by hand, and a scene with the null backend.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/null/NullAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace audio_test {

inline void PutLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

/// The bytes of a PCM WAV file with `bits` 8 or 16 and `frames` frames. `firstFrame` gives the
/// samples of frame 0 (one per channel, in the file's own encoding); every other sample is
/// silence.
inline std::string WavBytes(int frequency, int channels, int bits, int frames,
                            const std::vector<int>& firstFrame = {}) {
    const int bytesPerSample = bits / 8;
    const uint32_t dataSize = static_cast<uint32_t>(frames * channels * bytesPerSample);
    std::string out = "RIFF";
    PutLittleEndian(out, 36 + dataSize, 4);
    out += "WAVEfmt ";
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2);  // integer PCM
    PutLittleEndian(out, static_cast<uint32_t>(channels), 2);
    PutLittleEndian(out, static_cast<uint32_t>(frequency), 4);
    PutLittleEndian(out, static_cast<uint32_t>(frequency * channels * bytesPerSample), 4);
    PutLittleEndian(out, static_cast<uint32_t>(channels * bytesPerSample), 2);
    PutLittleEndian(out, static_cast<uint32_t>(bits), 2);
    out += "data";
    PutLittleEndian(out, dataSize, 4);
    const int silence = bits == 8 ? 128 : 0;
    for (int i = 0; i < frames * channels; ++i) {
        int sample =
            i < static_cast<int>(firstFrame.size()) ? firstFrame[static_cast<size_t>(i)] : silence;
        PutLittleEndian(out, static_cast<uint32_t>(sample), bytesPerSample);
    }
    return out;
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// A silent mono clip of `seconds` at 44100 Hz, made in code.
inline std::shared_ptr<AudioClip> MakeClip(const std::string& name, double seconds) {
    const auto frames = static_cast<size_t>(seconds * 44100.0 + 0.5);
    return AudioClip::Create(name, 44100, 1, std::vector<int16_t>(frames));
}

/// Runs `count` headless frames.
inline void RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        Engine::RunFrame(Engine::kHeadlessFrameSeconds);
    }
}

/// Every test starts with the null backend installed and the standard mixer.
class NullAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<NullAudioBackend>();
        null = backend.get();
        system = &AudioSystem::Install(std::move(backend));
    }

    /// A source on a fresh active object.
    AudioSource& MakeSource(const std::string& name = "Source") {
        return GameObject::Create(name).AddComponent<AudioSource>();
    }
    std::shared_ptr<AudioMixerGroup> Group(const std::string& name) const {
        return system->mixer()->FindGroup(name);
    }

    NullAudioBackend* null = nullptr;  // owned by the installed system
    AudioSystem* system = nullptr;
};

}  // namespace audio_test
