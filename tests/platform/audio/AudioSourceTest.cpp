// Sources on the null backend: what they ask to play, pausing, one-shots, and ending on time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioTestSupport.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace {

using audio_test::MakeClip;
using audio_test::NullAudioTest;
using audio_test::RunFrames;

// One row of the play table: what the source and mixer are set to, then what the backend should
// have recorded. The gain is the clamped volume times the linear level of the channels the sound
// passes through, so volume 0.5 with its channel at -6.0206 dB (half) gives 0.25.
struct PlayCase {
    // Becomes the suffix of the test's name, so it has to be unique in the table and hold only
    // letters and digits.
    std::string name;
    float volume;
    float pitch;
    bool loop;
    std::string group;  // empty: none (Master takes it)
    std::string parameter;
    float decibels;
    float recordedVolume;  // after clamping
    float recordedPitch;   // after clamping
    float gain;
};

// The fixture supplies the backend and mixer, the interface the row; each row gets a fresh
// backend, so its play is the first one recorded.
class SourcePlayTest : public NullAudioTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(SourcePlayTest, PlaysWithTheSettingsAsSet) {
    const PlayCase& c = GetParam();
    // Set before Play(), because the test runs no frame and checks the gain the voice starts with.
    system->mixer()->SetFloat(c.parameter, c.decibels);
    AudioSource& source = MakeSource();
    source.SetClip(MakeClip("Chime", 1.0));
    source.SetVolume(c.volume);
    source.SetPitch(c.pitch);
    source.SetLoop(c.loop);
    if (!c.group.empty()) {
        source.SetOutputAudioMixerGroup(Group(c.group));
    }

    source.Play();

    // An ASSERT, since the next line indexes the first record.
    ASSERT_EQ(null->plays().size(), 1u);
    const auto& play = null->plays()[0];
    EXPECT_EQ(play.clip, "Chime");
    // The recorded volume leaves the mixer out; only the gain below includes it.
    EXPECT_FLOAT_EQ(play.volume, c.recordedVolume);
    EXPECT_FLOAT_EQ(play.pitch, c.recordedPitch);
    EXPECT_EQ(play.loop, c.loop);
    EXPECT_EQ(play.group, c.group);
    EXPECT_FALSE(play.oneShot);
    EXPECT_NEAR(play.gain, c.gain, 1e-6f);
    EXPECT_TRUE(source.isPlaying());
}

// -20 dB is a factor of 0.1, so volume 0.8 gives 0.08. By the same formula -80 dB would be 0.0001,
// yet the row expects 0 within 1e-6: the bottom of the range counts as full silence. Pitch is held
// to 0 to 3 and volume to 0 to 1.
INSTANTIATE_TEST_SUITE_P(
    Table, SourcePlayTest,
    ::testing::Values(
        PlayCase{"Defaults", 1, 1, false, "", "MasterVolume", 0, 1, 1, 1},
        PlayCase{"HalfVolumeSfxAtMinus6dB", 0.5f, 1.2f, false, "SFX", "SFXVolume", -6.0206f, 0.5f,
                 1.2f, 0.25f},
        PlayCase{"LoopedMusicAtMinus20dB", 0.8f, 1, true, "Music", "MusicVolume", -20, 0.8f, 1,
                 0.08f},
        PlayCase{"UngroupedFollowsMaster", 1, 1, false, "", "MasterVolume", -6.0206f, 1, 1, 0.5f},
        PlayCase{"MutedChannelIsSilent", 1, 1, false, "SFX", "SFXVolume", -80, 1, 1, 0},
        PlayCase{"OtherChannelUntouched", 1, 1, false, "Music", "SFXVolume", -80, 1, 1, 1},
        PlayCase{"VolumeAndPitchClamped", 1.5f, 5, false, "", "MasterVolume", 0, 1, 3, 1},
        PlayCase{"NegativesClamped", -1, -2, false, "", "MasterVolume", 0, 0, 0, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(NullAudioTest, MixerChangesReachAPlayingSoundNextFrame) {
    AudioSource& source = MakeSource();
    source.SetClip(MakeClip("Music", 10.0));
    source.SetOutputAudioMixerGroup(Group("Music"));
    source.SetVolume(0.5f);
    source.Play();
    const VoiceId voice = null->plays()[0].voice;

    system->mixer()->SetFloat("MusicVolume", -20);
    // A mixer change reaches a voice that is already playing when a frame runs: 0.5 times 0.1 is
    // 0.05.
    RunFrames(1);
    EXPECT_NEAR(null->FindVoice(voice)->gain, 0.05f, 1e-6f);

    system->mixer()->SetFloat("MasterVolume", -80);
    RunFrames(1);
    EXPECT_FLOAT_EQ(null->FindVoice(voice)->gain, 0);
    // Silence is not an end: the voice stays alive at gain 0.
    EXPECT_TRUE(source.isPlaying());
}

// No frame runs in this test, so the source's setters have to push their values to the voices
// themselves, unlike a mixer change.
TEST_F(NullAudioTest, VolumePitchAndMuteApplyAtOnceToEverythingPlaying) {
    AudioSource& source = MakeSource();
    source.SetClip(MakeClip("Loop", 10.0));
    source.Play();
    source.PlayOneShot(MakeClip("Shot", 10.0), 0.5f);
    const VoiceId main = null->plays()[0].voice;
    const VoiceId shot = null->plays()[1].voice;

    source.SetVolume(0.4f);
    source.SetPitch(2);
    EXPECT_FLOAT_EQ(null->FindVoice(main)->gain, 0.4f);
    // A one-shot keeps its own scale under the source's volume: 0.4 times 0.5.
    EXPECT_FLOAT_EQ(null->FindVoice(shot)->gain, 0.2f);
    EXPECT_FLOAT_EQ(null->FindVoice(main)->pitch, 2);
    EXPECT_FLOAT_EQ(null->FindVoice(shot)->pitch, 2);

    source.SetMute(true);
    EXPECT_FLOAT_EQ(null->FindVoice(main)->gain, 0);
    EXPECT_FLOAT_EQ(null->FindVoice(shot)->gain, 0);
    EXPECT_TRUE(source.isPlaying());
    source.SetMute(false);
    EXPECT_FLOAT_EQ(null->FindVoice(shot)->gain, 0.2f);
}

// A headless frame is a sixtieth of a second, so the frame count is seconds / pitch * 60: 2
// seconds at pitch 3 end on frame 40.
struct LengthCase {
    std::string name;
    double seconds;
    float pitch;
    int frames;  // the frame after which it no longer plays
};

class SourceEndsTest : public NullAudioTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(SourceEndsTest, StopsPlayingAfterLengthOverPitch) {
    const LengthCase& c = GetParam();
    AudioSource& source = MakeSource();
    source.SetClip(MakeClip("Clip", c.seconds));
    source.SetPitch(c.pitch);
    source.Play();

    // Stopping one frame short pins the end to an exact frame: a voice that ends early fails here,
    // a late one after the next frame.
    RunFrames(c.frames - 1);
    EXPECT_TRUE(source.isPlaying());
    RunFrames(1);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(null->VoiceCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, SourceEndsTest,
                         ::testing::Values(LengthCase{"HalfSecond", 0.5, 1, 30},
                                           LengthCase{"HalfSecondDoubleSpeed", 0.5, 2, 15},
                                           LengthCase{"HalfSecondHalfSpeed", 0.5, 0.5f, 60},
                                           LengthCase{"OneSecond", 1.0, 1, 60},
                                           LengthCase{"TwoSecondsTripleSpeed", 2.0, 3, 40}),
                         [](const auto& info) { return info.param.name; });

// Sound runs on unscaled time: half a second still ends on frame 30.
TEST_F(NullAudioTest, TimeScaleZeroDoesNotHoldSound) {
    AudioSource& source = MakeSource();
    source.SetClip(MakeClip("Clip", 0.5));
    source.Play();
    Time::SetTimeScale(0);
    RunFrames(29);
    EXPECT_TRUE(source.isPlaying());
    RunFrames(1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(NullAudioTest, PauseHoldsThePositionAndUnPauseGoesOn) {
    AudioSource& source = MakeSource();
    source.SetClip(MakeClip("Clip", 1.0));
    source.Play();
    RunFrames(15);
    EXPECT_NEAR(source.time(), 0.25f, 1e-5f);

    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    // Two seconds, longer than the clip, so a pause that let time run would show.
    RunFrames(120);
    EXPECT_NEAR(source.time(), 0.25f, 1e-5f);

    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    // 15 + 44 frames played make 59/60 of a second; the next one reaches the end.
    RunFrames(44);
    EXPECT_NEAR(source.time(), 0.9833333f, 1e-5f);
    RunFrames(1);
    EXPECT_FALSE(source.isPlaying());
}

// The source has no clip here, so isPlaying() answers for the one-shot alone. Only the 10 + 19 + 1
// unpaused frames count towards its 30.
TEST_F(NullAudioTest, PauseHoldsOneShotsToo) {
    AudioSource& source = MakeSource();
    source.PlayOneShot(MakeClip("Shot", 0.5));
    RunFrames(10);
    source.Pause();
    RunFrames(60);
    EXPECT_FALSE(source.isPlaying());
    source.UnPause();
    RunFrames(19);
    EXPECT_TRUE(source.isPlaying());
    RunFrames(1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(NullAudioTest, OneShotsOverlapAndLeaveTheLoopPlaying) {
    AudioSource& source = MakeSource();
    source.SetClip(MakeClip("Engine", 1.0));
    source.SetLoop(true);
    source.SetVolume(0.8f);
    source.Play();
    auto shot = MakeClip("Shot", 0.25);
    source.PlayOneShot(shot, 0.5f);
    RunFrames(6);
    source.PlayOneShot(shot, 2.0f);

    ASSERT_EQ(null->plays().size(), 3u);
    EXPECT_TRUE(null->plays()[1].oneShot);
    EXPECT_FALSE(null->plays()[1].loop);
    EXPECT_FLOAT_EQ(null->plays()[1].volume, 0.4f);
    // The one-shot's scale is not clamped to 1: 0.8 times 2.0.
    EXPECT_FLOAT_EQ(null->plays()[2].volume, 1.6f);
    // The backend's clock when the sound started: six frames in.
    EXPECT_NEAR(null->plays()[2].time, 0.1, 1e-6);
    EXPECT_EQ(null->VoiceCount(), 3);

    RunFrames(9);  // the first shot ends
    EXPECT_EQ(null->VoiceCount(), 2);
    RunFrames(6);  // the second shot ends
    EXPECT_EQ(null->VoiceCount(), 1);
    EXPECT_TRUE(source.isPlaying());
    // 6 + 9 + 6 + 69 is 90 frames, or 1.5 seconds of a one-second loop, which puts the position at
    // 0.5.
    RunFrames(69);  // past the loop's own length: it wraps
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.5f, 1e-5f);
}

TEST_F(NullAudioTest, PlayRestartsTheClipAndLeavesOneShots) {
    AudioSource& source = MakeSource();
    source.SetClip(MakeClip("Clip", 1.0));
    source.Play();
    source.PlayOneShot(MakeClip("Shot", 1.0));
    RunFrames(30);
    source.Play();
    EXPECT_FLOAT_EQ(source.time(), 0);
    // The restarted clip replaces its old voice; a third voice would mean the first pass was still
    // sounding.
    EXPECT_EQ(null->VoiceCount(), 2);
}

TEST_F(NullAudioTest, StopAndSwitchingOffEndEverything) {
    AudioSource& source = MakeSource();
    source.SetClip(MakeClip("Loop", 1.0));
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(MakeClip("Shot", 1.0));
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(null->VoiceCount(), 0);

    source.Play();
    source.PlayOneShot(MakeClip("Shot", 1.0));
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(null->VoiceCount(), 0);
}

TEST_F(NullAudioTest, PlayOnAwakeStartsWhenSwitchedOn) {
    GameObject& object = GameObject::Create("Music");
    // Switched off before the component is added, so the clip and playOnAwake are in place by the
    // time it wakes.
    object.SetActive(false);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.SetClip(MakeClip("Theme", 1.0));
    source.playOnAwake = true;
    EXPECT_TRUE(null->plays().empty());

    object.SetActive(true);
    ASSERT_EQ(null->plays().size(), 1u);
    EXPECT_EQ(null->plays()[0].clip, "Theme");
}

TEST_F(NullAudioTest, TimeSetWhileStoppedIsWhereThePlayStarts) {
    AudioSource& source = MakeSource();
    source.SetClip(MakeClip("Clip", 1.0));
    source.SetTime(0.75f);
    EXPECT_FLOAT_EQ(source.time(), 0.75f);
    source.Play();
    EXPECT_FLOAT_EQ(source.time(), 0.75f);
    // Starting at 0.75 leaves a quarter of a second, 15 frames. Once the clip has ended the
    // position is back at 0, not at the time that was set.
    RunFrames(14);
    EXPECT_TRUE(source.isPlaying());
    RunFrames(1);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0);
}

TEST_F(NullAudioTest, BadRequestsWarnAndPlayNothing) {
    AudioSource& source = MakeSource("Button");
    ScopedLogCapture log;
    source.Play();
    source.PlayOneShot(nullptr);
    source.SetClip(MakeClip("Click", 0.1));
    // Comes after the clip is set, so the last warning can only be about being switched off.
    source.SetEnabled(false);
    source.Play();

    EXPECT_TRUE(null->plays().empty());
    // Compares the whole list, so an extra, repeated or reordered warning fails too.
    EXPECT_EQ(log->Messages(LogLevel::Warning),
              (std::vector<std::string>{
                  "Audio source 'Button' has no clip to play",
                  "Audio source 'Button' was asked to play a one-shot without a clip",
                  "Audio source 'Button' cannot play while it is switched off"}));
}

TEST_F(NullAudioTest, WithoutASystemSourcesStaySilent) {
    // The fixture's null and system pointers belong to the installed system, so nothing below may
    // use them.
    AudioSystem::Shutdown();
    AudioSource& source = MakeSource();
    source.SetClip(MakeClip("Clip", 1.0));
    source.Play();
    source.PlayOneShot(source.clip());
    EXPECT_FALSE(source.isPlaying());
    RunFrames(2);
    source.Stop();
    EXPECT_EQ(AudioSystem::Current(), nullptr);
}

TEST_F(NullAudioTest, AReplacedSystemTakesItsSoundsWithIt) {
    AudioSource& source = MakeSource();
    source.SetClip(MakeClip("Clip", 1.0));
    source.Play();
    // From here null points into the replaced system, so the test asks only the source. The old
    // voice must not count as playing on the new backend, and a new Play() must start there.
    AudioSystem::Install(std::make_unique<NullAudioBackend>());
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
}

}  // namespace
