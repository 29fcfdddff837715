// The desktop output: OpenAL when a device opens, otherwise silence after exactly one warning.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/AudioTestSupport.h"
#include "platform/audio/DeviceAudio.h"
#include "platform/audio/openal/OpenAlAudioBackend.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PrefsTestSupport.h"

namespace {

using audio_test::MakeClip;
using audio_test::RunFrames;
using audio_test::WavBytes;
using audio_test::WriteFile;

// OpenAL Soft reads its driver list once, on its first call in the process. Machines without a
// sound card have no device unless its output-less driver is allowed, and that one keeps the
// tests quiet on machines with one; a driver list already set in the environment wins.
void UseOutputlessDriver() {
    setenv("ALSOFT_DRIVERS", "null", 0);
}

TEST(DeviceAudioTest, WithoutADeviceFallsBackToSilenceWithOneWarning) {
    UseOutputlessDriver();
    ScopedLogCapture log;

    auto backend = OpenDeviceAudio("Lustrane test device that does not exist");

    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(backend->Name(), "silent");
    auto warnings = log->Messages(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    const std::string start =
        "Audio: the output device 'Lustrane test device that does not exist' did not open (";
    const std::string end = "); the game runs without sound";
    EXPECT_EQ(warnings[0].rfind(start, 0), 0u) << warnings[0];
    EXPECT_TRUE(warnings[0].ends_with(end)) << warnings[0];
    EXPECT_TRUE(log->Messages(LogLevel::Error).empty());
}

TEST(DeviceAudioTest, SilenceStillKeepsTime) {
    UseOutputlessDriver();
    ScopedLogCapture log;
    AudioSystem::Install(OpenDeviceAudio("Lustrane test device that does not exist"));
    AudioSource& source = GameObject::Create("Source").AddComponent<AudioSource>();
    source.SetClip(MakeClip("Clip", 0.5));
    source.SetPitch(2);
    source.Play();

    RunFrames(14);
    EXPECT_TRUE(source.isPlaying());
    RunFrames(1);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(log->Messages(LogLevel::Warning).size(), 1u);
}

TEST(DeviceAudioTest, OpenAlPlaysPausesAndStopsWithoutCrashing) {
    UseOutputlessDriver();
    std::string error;
    auto device = OpenAlAudioBackend::Open("", error);
    if (device == nullptr) {
        GTEST_SKIP() << "no OpenAL device: " << error;
    }
    ScopedLogCapture log;
    AudioBackend& backend = AudioSystem::Install(std::move(device)).backend();
    EXPECT_EQ(backend.Name(), "openal");

    GameObject& object = GameObject::Create("Sources");
    AudioSource& music = object.AddComponent<AudioSource>();
    music.SetClip(AudioClip::Create("Stereo", 22050, 2, std::vector<int16_t>(44100, 1000)));
    music.SetLoop(true);
    music.SetVolume(0.5f);
    music.SetPitch(1.5f);
    music.Play();
    AudioSource& effects = object.AddComponent<AudioSource>();
    auto shot = MakeClip("Shot", 0.2);
    for (int i = 0; i < 3; ++i) {
        effects.PlayOneShot(shot, 2.0f);
    }
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(effects.isPlaying());

    RunFrames(3);
    music.Pause();
    effects.Pause();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_FALSE(effects.isPlaying());
    music.UnPause();
    EXPECT_TRUE(music.isPlaying());
    music.SetTime(0.5f);
    EXPECT_GE(music.time(), 0.5f);
    music.SetMute(true);
    RunFrames(3);

    music.Stop();
    effects.Stop();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_FALSE(effects.isPlaying());
    RunFrames(1);
    // The clips go, their buffers with them, and the device closes.
    shot.reset();
    music.SetClip(nullptr);
    RunFrames(1);
    AudioSystem::Shutdown();
    EXPECT_TRUE(log->Messages(LogLevel::Warning).empty());
    EXPECT_TRUE(log->Messages(LogLevel::Error).empty());
}

// The device mixes the game's clips as they are made: at their own rate (no resampling), with
// no HRTF filters and no effect sends to feed, whatever OpenAL would pick by itself.
TEST(DeviceAudioTest, OpenAlMixesAtTheClipsRateWithoutHrtfOrEffectSends) {
    UseOutputlessDriver();
    std::string error;
    auto device = OpenAlAudioBackend::Open("", error);
    if (device == nullptr) {
        GTEST_SKIP() << "no OpenAL device: " << error;
    }
    const OpenAlAudioBackend::OutputFormat format = device->outputFormat();
    EXPECT_EQ(format.frequency, 44100);
    EXPECT_EQ(format.auxiliarySends, 0);
    EXPECT_FALSE(format.hrtf);
    EXPECT_GT(format.periodsPerSecond, 0);
}

// Mixing costs CPU even for silence: the device stops while nothing can be heard and nothing
// has to reach its end, and starts again the moment something can.
TEST(DeviceAudioTest, OpenAlStopsMixingWhileNothingCanBeHeardOrTheGameIsOutOfSight) {
    UseOutputlessDriver();
    std::string error;
    auto opened = OpenAlAudioBackend::Open("", error);
    if (opened == nullptr) {
        GTEST_SKIP() << "no OpenAL device: " << error;
    }
    ScopedLogCapture log;
    OpenAlAudioBackend& device = *opened;
    AudioSystem::Install(std::move(opened));
    GameObject& object = GameObject::Create("Sources");
    AudioSource& music = object.AddComponent<AudioSource>();
    music.SetClip(MakeClip("Music", 2.0));
    music.SetLoop(true);
    AudioSource& effects = object.AddComponent<AudioSource>();

    RunFrames(1);
    EXPECT_TRUE(device.outputHeld()) << "no voice at all";
    music.Play();
    EXPECT_FALSE(device.outputHeld()) << "a sound starts at once, not a frame later";
    RunFrames(1);
    EXPECT_FALSE(device.outputHeld());

    music.SetMute(true);
    RunFrames(1);
    EXPECT_TRUE(device.outputHeld()) << "looping music nobody hears";
    // A one-shot must end even when muted, or its source would never come free.
    effects.SetMute(true);
    effects.PlayOneShot(MakeClip("Shot", 0.05));
    RunFrames(1);
    EXPECT_FALSE(device.outputHeld());
    effects.Stop();
    RunFrames(1);
    EXPECT_TRUE(device.outputHeld());
    music.SetMute(false);
    RunFrames(1);
    EXPECT_FALSE(device.outputHeld());
    music.Pause();
    RunFrames(1);
    EXPECT_TRUE(device.outputHeld()) << "only a paused voice";
    music.UnPause();
    EXPECT_FALSE(device.outputHeld());

    // Out of sight nothing mixes, whatever plays; back in sight the music goes on.
    device.SetSuspended(true);
    EXPECT_TRUE(device.outputHeld());
    effects.SetMute(false);
    effects.PlayOneShot(MakeClip("Shot", 0.05));
    RunFrames(2);
    EXPECT_TRUE(device.outputHeld());
    EXPECT_TRUE(music.isPlaying());
    device.SetSuspended(false);
    EXPECT_FALSE(device.outputHeld());
    EXPECT_TRUE(music.isPlaying());

    music.Stop();
    effects.Stop();
    AudioSystem::Shutdown();
    EXPECT_TRUE(log->Messages(LogLevel::Warning).empty());
    EXPECT_TRUE(log->Messages(LogLevel::Error).empty());
}

// The music's refill worker wakes only while a stream uses up what it queued: with the device
// held (the music muted or paused, the game out of sight) it sleeps until a call wakes it,
// and it counts time again the moment the music can be heard.
TEST(DeviceAudioTest, OpenAlRefillWorkerSleepsWhileTheMusicCannotBeHeard) {
    UseOutputlessDriver();
    std::string error;
    auto opened = OpenAlAudioBackend::Open("", error);
    if (opened == nullptr) {
        GTEST_SKIP() << "no OpenAL device: " << error;
    }
    ScopedLogCapture log;
    prefs_test::TempDir dir;
    WriteFile(dir.Path() / "Music.wav", WavBytes(44100, 2, 16, 44100 * 4));
    auto clip = AudioClip::LoadStreamed(dir.Path() / "Music.wav");
    ASSERT_NE(clip, nullptr);
    OpenAlAudioBackend& device = *opened;
    AudioSystem::Install(std::move(opened));
    AudioSource& music = GameObject::Create("Music").AddComponent<AudioSource>();
    music.SetClip(clip);
    music.SetLoop(true);
    music.Play();
    RunFrames(1);
    ASSERT_FALSE(device.outputHeld());
    // Time for the worker to fall asleep wrongly; it never does while it has a stream to
    // refill, so a busy machine can only hide a fault here, not invent one.
    constexpr double kReckonSeconds = 0.1;
    EXPECT_FALSE(device.WaitForRefillerAsleep(kReckonSeconds)) << "the music plays";

    struct Case {
        const char* what;
        void (*silence)(AudioSource&, OpenAlAudioBackend&);
        void (*restore)(AudioSource&, OpenAlAudioBackend&);
    };
    const Case cases[] = {
        {"muted", [](AudioSource& s, OpenAlAudioBackend&) { s.SetMute(true); },
         [](AudioSource& s, OpenAlAudioBackend&) { s.SetMute(false); }},
        {"paused", [](AudioSource& s, OpenAlAudioBackend&) { s.Pause(); },
         [](AudioSource& s, OpenAlAudioBackend&) { s.UnPause(); }},
        {"out of sight", [](AudioSource&, OpenAlAudioBackend& d) { d.SetSuspended(true); },
         [](AudioSource&, OpenAlAudioBackend& d) { d.SetSuspended(false); }},
    };
    for (const Case& c : cases) {
        c.silence(music, device);
        RunFrames(1);
        ASSERT_TRUE(device.outputHeld()) << c.what;
        EXPECT_TRUE(device.WaitForRefillerAsleep(5.0)) << c.what;
        c.restore(music, device);
        RunFrames(1);
        ASSERT_FALSE(device.outputHeld()) << c.what;
        EXPECT_TRUE(music.isPlaying()) << c.what;
        EXPECT_FALSE(device.WaitForRefillerAsleep(kReckonSeconds)) << c.what << ", then heard";
    }

    music.Stop();
    AudioSystem::Shutdown();
    EXPECT_TRUE(log->Messages(LogLevel::Warning).empty());
    EXPECT_TRUE(log->Messages(LogLevel::Error).empty());
}

TEST(DeviceAudioTest, OpenAlSourcesBeyondThePoolAreSkippedWithOneWarning) {
    UseOutputlessDriver();
    std::string error;
    auto device = OpenAlAudioBackend::Open("", error);
    if (device == nullptr) {
        GTEST_SKIP() << "no OpenAL device: " << error;
    }
    ScopedLogCapture log;
    AudioSystem::Install(std::move(device));
    AudioSource& source = GameObject::Create("Source").AddComponent<AudioSource>();
    auto clip = MakeClip("Shot", 1.0);
    for (int i = 0; i < 140; ++i) {
        source.PlayOneShot(clip);
    }
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(
        log->Messages(LogLevel::Warning),
        std::vector<std::string>{"Audio: every voice of the device is busy; 'Shot' was skipped"});
    source.Stop();
}

}  // namespace
