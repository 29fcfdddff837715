// Streamed clips (the music): played through a source on an OpenAL device that renders into
// memory, their loop must wrap without a gap, stop and play again from the top, pause where
// they are and follow the source's volume and the mixer; clips read from files decode only
// when a device first plays them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioTestSupport.h"
#include "platform/audio/openal/OpenAlAudioBackend.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PrefsTestSupport.h"

namespace {

using audio_test::PutLittleEndian;
using audio_test::RunFrames;
using audio_test::WriteFile;

constexpr int kRate = 44100;
// One headless frame of sound.
constexpr int kFrameSlice = kRate / 60;
// Not a whole number of the device's stream pieces, so a wrap falls inside one.
constexpr int kClipFrames = 10000;
constexpr int16_t kSpike = 30000;
constexpr int16_t kLevel = 3000;

/// A 16-bit PCM WAV file of mono `samples`.
std::string MonoWav(const std::vector<int16_t>& samples) {
    const auto dataSize = static_cast<uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    PutLittleEndian(out, 36 + dataSize, 4);
    out += "WAVEfmt ";
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2);
    PutLittleEndian(out, 1, 2);
    PutLittleEndian(out, kRate, 4);
    PutLittleEndian(out, kRate * 2, 4);
    PutLittleEndian(out, 2, 2);
    PutLittleEndian(out, 16, 2);
    out += "data";
    PutLittleEndian(out, dataSize, 4);
    for (int16_t sample : samples) {
        PutLittleEndian(out, static_cast<uint16_t>(sample), 2);
    }
    return out;
}

/// A steady level with a short spike on its first frames: where each pass of the clip starts
/// shows in what the device renders, and a gap shows as silence.
std::vector<int16_t> MarkedSamples() {
    std::vector<int16_t> samples(kClipFrames, kLevel);
    std::fill_n(samples.begin(), 4, kSpike);
    return samples;
}

class StreamedClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto device = OpenAlAudioBackend::OpenLoopback(kRate, error);
        if (device == nullptr) {
            GTEST_SKIP() << "no OpenAL loopback device: " << error;
        }
        backend = device.get();
        AudioSystem::Install(std::move(device));
        source = &GameObject::Create("Music").AddComponent<AudioSource>();
    }

    std::shared_ptr<AudioClip> StreamedClip(const std::string& name,
                                            const std::vector<int16_t>& samples) {
        const auto path = dir.Path() / (name + ".wav");
        WriteFile(path, MonoWav(samples));
        auto clip = AudioClip::LoadStreamed(path);
        EXPECT_NE(clip, nullptr);
        EXPECT_TRUE(clip != nullptr && clip->streamed());
        return clip;
    }

    /// Renders `frames` frames a headless frame at a time, running the engine's frame (which
    /// refills the streams) after each; the left channel.
    std::vector<float> Listen(int frames) {
        std::vector<float> left;
        std::vector<float> slice(2 * kFrameSlice);
        while (static_cast<int>(left.size()) < frames) {
            const int count = std::min(kFrameSlice, frames - static_cast<int>(left.size()));
            backend->Render(slice.data(), count);
            for (int i = 0; i < count; ++i) {
                left.push_back(slice[static_cast<size_t>(2 * i)]);
            }
            RunFrames(1);
        }
        return left;
    }

    /// The frames where a spike begins.
    static std::vector<int> SpikeStarts(const std::vector<float>& sound) {
        const float peak = *std::max_element(sound.begin(), sound.end());
        const float threshold = peak * 0.5f;
        std::vector<int> starts;
        for (size_t i = 0; i < sound.size(); ++i) {
            if (sound[i] > threshold && (i == 0 || sound[i - 1] <= threshold)) {
                starts.push_back(static_cast<int>(i));
            }
        }
        return starts;
    }

    /// The median of the rendered level over `sound` past its first `skip` frames.
    static float Level(std::vector<float> sound, size_t skip = 256) {
        sound.erase(sound.begin(), sound.begin() + static_cast<std::ptrdiff_t>(skip));
        std::nth_element(sound.begin(),
                         sound.begin() + static_cast<std::ptrdiff_t>(sound.size() / 2),
                         sound.end());
        return sound[sound.size() / 2];
    }

    prefs_test::TempDir dir;
    OpenAlAudioBackend* backend = nullptr;  // owned by the installed system
    AudioSource* source = nullptr;
};

TEST_F(StreamedClipTest, ALoopWrapsFromTheLastFrameToTheFirstWithoutAGap) {
    ScopedLogCapture log;
    source->SetClip(StreamedClip("Loop", MarkedSamples()));
    source->SetLoop(true);
    source->Play();

    const std::vector<float> sound = Listen(5 * kClipFrames + kClipFrames / 2);

    const std::vector<int> starts = SpikeStarts(sound);
    ASSERT_EQ(starts.size(), 6u);
    for (size_t i = 1; i < starts.size(); ++i) {
        EXPECT_EQ(starts[i] - starts[i - 1], kClipFrames) << "pass " << i;
    }
    // No silence anywhere after the first frames: every refill came in time.
    const float level = Level(sound);
    EXPECT_GT(level, 0.02f);
    for (size_t i = 256; i < sound.size(); ++i) {
        ASSERT_GT(sound[i], level * 0.5f) << "a gap at frame " << i;
    }
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GE(source->time(), 0.0f);
    EXPECT_LT(source->time(), source->clip()->length());
    EXPECT_TRUE(log->Messages(LogLevel::Warning).empty());
}

TEST_F(StreamedClipTest, WithoutLoopItEndsAfterOnePass) {
    source->SetClip(StreamedClip("Once", MarkedSamples()));
    source->Play();

    const std::vector<float> sound = Listen(3 * kClipFrames);

    EXPECT_EQ(SpikeStarts(sound).size(), 1u);
    EXPECT_FALSE(source->isPlaying());
    // Silence after the end.
    EXPECT_EQ(*std::max_element(sound.end() - kClipFrames, sound.end()), 0.0f);
}

TEST_F(StreamedClipTest, StopThenPlayStartsAgainFromTheFirstFrame) {
    source->SetClip(StreamedClip("Loop", MarkedSamples()));
    source->SetLoop(true);
    source->Play();
    Listen(kClipFrames + kClipFrames / 3);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    const std::vector<float> stopped = Listen(2000);
    EXPECT_EQ(*std::max_element(stopped.begin() + 256, stopped.end()), 0.0f);

    source->Play();
    const std::vector<float> sound = Listen(kClipFrames / 2);

    const std::vector<int> starts = SpikeStarts(sound);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_LT(starts[0], 64);  // at once, not where the stopped pass had got to
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(StreamedClipTest, PauseHoldsThePlaceAndTimeMovesWithTheSound) {
    source->SetClip(StreamedClip("Loop", MarkedSamples()));
    source->SetLoop(true);
    source->Play();
    Listen(kClipFrames / 2);
    const float half = source->time();
    EXPECT_NEAR(half, 0.5f * kClipFrames / kRate, 0.02f);

    source->Pause();
    Listen(kClipFrames);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(source->time(), half, 0.001f);

    source->UnPause();
    // The next pass begins where the held one left off: half a clip later.
    const std::vector<int> starts = SpikeStarts(Listen(kClipFrames));
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_NEAR(starts[0], kClipFrames / 2, kFrameSlice + 64);

    source->SetTime(0.1f);
    EXPECT_NEAR(source->time(), 0.1f, 0.001f);
}

TEST_F(StreamedClipTest, FollowsTheSourceVolumeTheMusicChannelAndMute) {
    auto music = AudioSystem::Current()->mixer()->FindGroup("Music");
    ASSERT_NE(music, nullptr);
    source->SetOutputAudioMixerGroup(music);
    source->SetClip(StreamedClip("Level", std::vector<int16_t>(kClipFrames, kLevel)));
    source->SetLoop(true);
    source->Play();
    const float full = Level(Listen(2 * kClipFrames));
    ASSERT_GT(full, 0.02f);

    source->SetVolume(0.5f);
    EXPECT_NEAR(Level(Listen(kClipFrames)) / full, 0.5f, 0.02f);

    ASSERT_TRUE(AudioSystem::Current()->mixer()->SetFloat("MusicVolume", -6.0206f));
    RunFrames(1);
    EXPECT_NEAR(Level(Listen(kClipFrames)) / full, 0.25f, 0.02f);

    source->SetMute(true);
    EXPECT_EQ(Level(Listen(kClipFrames)), 0.0f);
    source->SetMute(false);
    EXPECT_NEAR(Level(Listen(kClipFrames)) / full, 0.25f, 0.02f);
    EXPECT_TRUE(source->isPlaying());
}

TEST(AudioClipDecodingTest, AFileClipDecodesOnlyWhenADeviceFirstPlaysIt) {
    prefs_test::TempDir dir;
    WriteFile(dir.Path() / "Click.wav", MonoWav(std::vector<int16_t>(441, 1000)));
    std::vector<int16_t> longSamples(AudioClip::kStreamBytes / 2 + 1, 500);
    WriteFile(dir.Path() / "Music.wav", MonoWav(longSamples));
    ScopedLogCapture log;

    auto click = AudioClip::Load(dir.Path() / "Click.wav");
    auto music = AudioClip::Load(dir.Path() / "Music.wav");
    ASSERT_NE(click, nullptr);
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(click->decoded());
    EXPECT_FALSE(click->streamed());
    EXPECT_FALSE(music->decoded());
    EXPECT_TRUE(music->streamed());
    EXPECT_FLOAT_EQ(music->length(), static_cast<float>(longSamples.size()) / kRate);

    // Headless: the sounds are recorded and keep time, and nothing is decoded.
    auto null = std::make_unique<NullAudioBackend>();
    const NullAudioBackend& record = *null;
    AudioSystem::Install(std::move(null));
    AudioSource& source = GameObject::Create("Source").AddComponent<AudioSource>();
    source.SetClip(music);
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(click);
    RunFrames(2);
    ASSERT_EQ(record.plays().size(), 2u);
    EXPECT_EQ(record.plays()[0].clip, "Music");
    EXPECT_TRUE(record.plays()[0].loop);
    EXPECT_EQ(record.plays()[1].clip, "Click");
    EXPECT_FALSE(click->decoded());
    EXPECT_FALSE(music->decoded());

    std::string error;
    auto device = OpenAlAudioBackend::OpenLoopback(kRate, error);
    if (device == nullptr) {
        GTEST_SKIP() << "no OpenAL loopback device: " << error;
    }
    AudioSystem::Install(std::move(device));
    source.SetClip(nullptr);
    source.SetClip(music);
    source.Play();
    source.PlayOneShot(click);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(click->decoded());
    EXPECT_EQ(click->data(), std::vector<int16_t>(441, 1000));
    // The music streams: the device reads it a piece at a time and never decodes it whole.
    EXPECT_FALSE(music->decoded());
    source.Stop();
    EXPECT_TRUE(log->Messages(LogLevel::Warning).empty());
    EXPECT_TRUE(log->Messages(LogLevel::Error).empty());
}

}  // namespace
