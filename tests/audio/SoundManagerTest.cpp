// The sound manager on the null backend: the pool, effects by name and by clip, pitch
// variation, automatic return, pausing, and the delayed music.
#include "audio/SoundManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioTestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace {

using audio_test::MakeClip;
using audio_test::RunFrames;
using Brisko::Sound::SoundManager;

// Runs each test on a freshly built service over the null backend, which records every play
// instead of sounding it. Time passes only through RunFrames, at 60 frames to the second: a clip
// of 0.5 seconds lasts 30 frames.
class SoundManagerTest : public audio_test::NullAudioTest {
protected:
    void SetUp() override {
        NullAudioTest::SetUp();
        // Comes after the base set-up, which provides the audio system that the sources play
        // through. It also starts the wait for the music, so a test that runs 15 frames or more
        // finds a music play among the recorded ones.
        SoundManager::Init();
    }

    // An active game object is the mark of a taken source, whether or not it is sounding; a free
    // one is inactive.
    static int SourcesInUse() {
        int count = 0;
        for (const auto& source : SoundManager::sfxAudioSourcePool()) {
            count += source->gameObject().activeSelf() ? 1 : 0;
        }
        return count;
    }
    // Takes the index of a recorded play, counted from 0, and looks up the voice it started. The
    // result can be null, so tests assert on it before reading it.
    const SilentAudioBackend::Voice* VoiceOf(size_t play) const {
        return null->FindVoice(null->plays().at(play).voice);
    }
    // Counts by clip name, so that a music start recorded meanwhile does not disturb the number.
    int PlaysOf(const std::string& clip) const {
        int count = 0;
        for (const auto& play : null->plays()) {
            count += play.clip == clip ? 1 : 0;
        }
        return count;
    }
    static float TemplatePitch() { return SoundManager::soundSettings().sfxSourceTemplate.pitch; }
};

TEST_F(SoundManagerTest, InitBuildsTheMusicAndTwentyFreeSourcesUnderOneObject) {
    GameObject* parent = SoundManager::sceneObject();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->name(), "Audio Sources");
    // 20 effect sources and the one music source.
    EXPECT_EQ(parent->transform().childCount(), 21);
    ASSERT_EQ(SoundManager::sfxAudioSourcePool().size(), 20u);
    EXPECT_EQ(SourcesInUse(), 0);
    for (const auto& source : SoundManager::sfxAudioSourcePool()) {
        EXPECT_EQ(source->transform().parent(), &parent->transform());
        EXPECT_EQ(source->outputAudioMixerGroup(), Group("SFX"));
    }
    Ref<AudioSource> music = SoundManager::musicAudioSource();
    ASSERT_TRUE(music);
    EXPECT_EQ(music->transform().parent(), &parent->transform());
    EXPECT_EQ(music->clip()->name(), "Puzzle Music");
    EXPECT_TRUE(music->loop());
    EXPECT_FLOAT_EQ(music->volume(), 0.7f);
    EXPECT_EQ(music->outputAudioMixerGroup(), Group("Music"));
    EXPECT_EQ(SoundManager::clips().size(), 13u);
    ASSERT_NE(SoundManager::DefaultUIButtonClip(), nullptr);
    EXPECT_EQ(SoundManager::DefaultUIButtonClip()->name(), "Button Click");
}

// SetUp has already called Init, so the call here is the second one.
TEST_F(SoundManagerTest, InitTwiceBuildsNothingMore) {
    SoundManager::Init();
    EXPECT_EQ(SoundManager::sceneObject()->transform().childCount(), 21);
    EXPECT_EQ(SoundManager::sfxAudioSourcePool().size(), 20u);
}

TEST_F(SoundManagerTest, ClassWideResetTakesTheServiceDown) {
    Engine::ResetAll();
    EXPECT_FALSE(SoundManager::IsInitialized());
    EXPECT_EQ(SoundManager::sceneObject(), nullptr);
    EXPECT_TRUE(SoundManager::sfxAudioSourcePool().empty());
    EXPECT_TRUE(SoundManager::clips().empty());
    EXPECT_FALSE(SoundManager::musicAudioSource());
}

struct EffectCase {
    std::string test;
    std::string_view constant;
    std::string clip;
};

class EffectNameTest : public SoundManagerTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(EffectNameTest, ConstantNamesAClipOfTheTable) {
    const EffectCase& c = GetParam();
    // The table spells each name out a second time, so a changed constant fails here even if a
    // clip of the new name exists.
    EXPECT_EQ(c.constant, c.clip);
    auto found = SoundManager::clips().find(c.clip);
    ASSERT_NE(found, SoundManager::clips().end());
    EXPECT_EQ(found->second->name(), c.clip);
}

// 13 rows with different names, as many as the clip table holds according to the Init test, so no
// clip is left out. A new effect needs a row here and a higher count there.
INSTANTIATE_TEST_SUITE_P(
    Table, EffectNameTest,
    ::testing::Values(
        EffectCase{"BlockError", SoundManager::BlockErrorSFX, "BlockError"},
        EffectCase{"CubeSelected", SoundManager::CubeSelectedSFX, "CubeSelected"},
        EffectCase{"CubeDeselected", SoundManager::CubeDeselectedSFX, "CubeDeselected"},
        EffectCase{"CubesMatch", SoundManager::CubesMatchSFX, "Magic Game Bell Item Touch 4"},
        EffectCase{"HiScore", SoundManager::HiScoreSFX, "Hi-Score"},
        EffectCase{"GameLost", SoundManager::GameLostSFX, "Lose"},
        EffectCase{"CollectionBonus", SoundManager::CollectionBonusSFX,
                   "Magic Game Touch Zing Spell 2"},
        EffectCase{"GameWon", SoundManager::GameWonSFX, "Success"},
        EffectCase{"MatchItFailed", SoundManager::MatchItFailedSFX, "MatchItFailed"},
        EffectCase{"ComboAchieved", SoundManager::ComboAchievedSFX, "Magic RPG Game Buff 3"},
        EffectCase{"TreasureChest", SoundManager::TreasureChestSFX, "Hover"},
        EffectCase{"ShowReward", SoundManager::ShowRewardSFX, "Treasure"},
        EffectCase{"HighlightSlot", SoundManager::HighlightSlotSFX, "Fantasy Notification 2"}),
    [](const auto& info) { return info.param.test; });

struct NamedPlayCase {
    std::string test;
    std::string_view name;
    float volume;
    float recordedVolume;  // the source volume times the one-shot scale
};

class NamedPlayTest : public SoundManagerTest,
                      public ::testing::WithParamInterface<NamedPlayCase> {};

// No frame runs in this test, so the delayed music cannot add a second play to the record.
TEST_P(NamedPlayTest, PlaysOnceOnTheFirstFreeSourceThroughTheSfxGroup) {
    const NamedPlayCase& c = GetParam();
    SoundManager::PlaySFX(c.name, c.volume);

    ASSERT_EQ(null->plays().size(), 1u);
    const auto& play = null->plays()[0];
    EXPECT_EQ(play.clip, c.name);
    // The volume counts twice, once on the source and once as the one-shot's scale: 0.75 is
    // recorded as 0.75 * 0.75 = 0.5625, and 0.25 as 0.0625.
    EXPECT_FLOAT_EQ(play.volume, c.recordedVolume);
    EXPECT_TRUE(play.oneShot);
    EXPECT_FALSE(play.loop);
    EXPECT_EQ(play.group, "SFX");
    EXPECT_FLOAT_EQ(play.pitch, TemplatePitch());
    // The pool is searched from its front, and nothing is taken yet, so the first entry must be
    // the one in use.
    const Ref<AudioSource>& first = SoundManager::sfxAudioSourcePool()[0];
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(first->volume(), c.volume);
    EXPECT_EQ(SourcesInUse(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NamedPlayTest,
    ::testing::Values(
        NamedPlayCase{"CubeSelectedFull", SoundManager::CubeSelectedSFX, 1, 1},
        NamedPlayCase{"UnmatchedPairAtThreeQuarters", SoundManager::BlockErrorSFX, 0.75f, 0.5625f},
        NamedPlayCase{"TreasureChestAtAQuarter", SoundManager::TreasureChestSFX, 0.25f, 0.0625f}),
    [](const auto& info) { return info.param.test; });

struct ClipVolumeCase {
    std::string test;
    float volume;
    float sourceVolume;    // kept within 0..1 by the source
    float recordedVolume;  // the source volume times the one-shot scale
};

class ClipVolumeTest : public SoundManagerTest,
                       public ::testing::WithParamInterface<ClipVolumeCase> {};

// Only the source's share is limited to 1; the scale is passed on as given. A volume of 2
// therefore gives 1 * 2 = 2, not 1 and not 4.
TEST_P(ClipVolumeTest, TheVolumeIsBothTheSourcesAndTheOneShotsScale) {
    const ClipVolumeCase& c = GetParam();
    Ref<AudioSource> source = SoundManager::PlaySFX(MakeClip("Blip", 0.5), c.volume, 0, true);

    EXPECT_FLOAT_EQ(source->volume(), c.sourceVolume);
    EXPECT_FALSE(source->loop());
    ASSERT_EQ(null->plays().size(), 1u);
    EXPECT_FLOAT_EQ(null->plays()[0].volume, c.recordedVolume);
}

INSTANTIATE_TEST_SUITE_P(Table, ClipVolumeTest,
                         ::testing::Values(ClipVolumeCase{"Full", 1, 1, 1},
                                           ClipVolumeCase{"ShipHit", 0.75f, 0.75f, 0.5625f},
                                           ClipVolumeCase{"ShipAppearsAtTwo", 2, 1, 2}),
                         [](const auto& info) { return info.param.test; });

// The missing name is found out before a source is taken, so no source is left in use with nothing
// to play.
TEST_F(SoundManagerTest, UnknownNameWarnsAndPlaysNothing) {
    ScopedLogCapture log;
    SoundManager::PlaySFX("Kazoo Solo", 1);

    EXPECT_EQ(log->Messages(LogLevel::Warning),
              std::vector<std::string>{"DBug: Kazoo Solo clip not found"});
    EXPECT_TRUE(null->plays().empty());
    EXPECT_EQ(SourcesInUse(), 0);
}

TEST_F(SoundManagerTest, TwentyOneEffectsInOneFrameGrowThePoolByOne) {
    auto clip = MakeClip("Blip", 0.5);
    // No frame passes between the plays, so no source can return: the first 20 calls empty the
    // pool and the last one has to add a source.
    for (int i = 0; i < 21; ++i) {
        SoundManager::PlaySFX(clip, 1, 0, true);
    }
    EXPECT_EQ(SoundManager::sfxAudioSourcePool().size(), 21u);
    // 21 effect sources and the music source; the added one hangs under the same parent.
    EXPECT_EQ(SoundManager::sceneObject()->transform().childCount(), 22);
    EXPECT_EQ(SourcesInUse(), 21);
    EXPECT_EQ(null->plays().size(), 21u);

    RunFrames(31);  // past the clip's half second
    EXPECT_EQ(SourcesInUse(), 0);
    EXPECT_EQ(SoundManager::sfxAudioSourcePool().size(), 21u);  // never shrinks
}

TEST_F(SoundManagerTest, AutomaticReturnComesAfterTheClipsLength) {
    Ref<AudioSource> source = SoundManager::PlaySFX(MakeClip("Blip", 0.5), 1, 0, true);
    // 29 frames are just short of the clip's 0.5 seconds; the next frame completes them and frees
    // the source.
    RunFrames(29);
    EXPECT_TRUE(source->gameObject().activeSelf());
    RunFrames(1);
    EXPECT_FALSE(source->gameObject().activeSelf());
}

TEST_F(SoundManagerTest, WithoutAutomaticReturnTheCallerKeepsTheSourceUntilStop) {
    Ref<AudioSource> source = SoundManager::PlaySFX(MakeClip("Blip", 0.5), 1, 0, false);
    // Twice the clip's length: the sound is long over, yet the source stays taken until it is
    // handed back through Stop.
    RunFrames(60);
    EXPECT_TRUE(source->gameObject().activeSelf());
    SoundManager::Stop(source);
    EXPECT_FALSE(source->gameObject().activeSelf());
}

// A return timer belongs to one use of a source, not to the source itself. The first use starts at
// frame 0 with its timer due at frame 30, but is stopped at 15. The second then takes the same
// source and is due at 15 + 60 = 75, so the checks at frames 45 and 75 fall on either side of its
// own end.
TEST_F(SoundManagerTest, AnEarlierReturnTimerDoesNotCutALaterUseShort) {
    Ref<AudioSource> first = SoundManager::PlaySFX(MakeClip("Short", 0.5), 1, 0, true);
    RunFrames(15);
    SoundManager::Stop(first);
    Ref<AudioSource> second = SoundManager::PlaySFX(MakeClip("Long", 1.0), 1, 0, true);
    ASSERT_EQ(second, first);  // the same pooled source, taken again

    RunFrames(30);  // the first use's timer has run out meanwhile
    EXPECT_TRUE(second->gameObject().activeSelf());
    EXPECT_TRUE(second->isPlaying());
    RunFrames(30);  // the second use's own second is up
    EXPECT_FALSE(second->gameObject().activeSelf());
}

class RandomPitchTest : public SoundManagerTest, public ::testing::WithParamInterface<uint64_t> {};

// The third argument of PlaySFX is a percentage: 10 allows a pitch from 0.9 to 1.1 times the
// template's. The pitch is drawn anew for a use and must not carry over, or variations would pile
// up on a reused source.
TEST_P(RandomPitchTest, TenPercentStaysWithinATenthAndTheNextUseStartsFromTheTemplate) {
    Random::InitState(GetParam());
    Ref<AudioSource> source = SoundManager::PlaySFX(MakeClip("Blip", 0.5), 1, 10, false);

    const float pitch = source->pitch();
    EXPECT_GE(pitch, 0.9f * TemplatePitch());
    EXPECT_LE(pitch, 1.1f * TemplatePitch());
    // Shows that a variation was really drawn. The fixed seeds make the draw the same in every
    // run, so this cannot fail by chance.
    EXPECT_NE(pitch, TemplatePitch());
    EXPECT_FLOAT_EQ(null->plays().at(0).pitch, pitch);

    SoundManager::Stop(source);
    Ref<AudioSource> again = SoundManager::GetSFXAudioSource();
    ASSERT_EQ(again, source);
    EXPECT_FLOAT_EQ(again->pitch(), TemplatePitch());
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPitchTest, ::testing::Values(1u, 7u, 42u, 1234u, 99999u));

TEST_F(SoundManagerTest, NoPitchVariationDrawsNoRandomNumber) {
    Random::InitState(5);
    SoundManager::PlaySFX(MakeClip("Blip", 0.5), 1, 0, true);
    // The first number after the play must equal the first number after the same seed alone. A
    // single draw inside PlaySFX would shift the sequence and make the two differ.
    const uint64_t next = Random::NextBits();
    Random::InitState(5);
    EXPECT_EQ(Random::NextBits(), next);
}

TEST_F(SoundManagerTest, ATakenSourceForgetsTheSettingsOfItsEarlierUse) {
    // Loop, volume 0.3, a varied pitch and a clip of its own: each of the settings compared below
    // is given a value for this use, so a reset that forgets one can show up.
    Ref<AudioSource> looped = SoundManager::PlaySFXLooped(MakeClip("Hum", 0.5), 0.3f, 25);
    SoundManager::Stop(looped);

    Ref<AudioSource> again = SoundManager::GetSFXAudioSource();
    ASSERT_EQ(again, looped);
    const auto& pattern = SoundManager::soundSettings().sfxSourceTemplate;
    EXPECT_FLOAT_EQ(again->pitch(), pattern.pitch);
    EXPECT_FLOAT_EQ(again->volume(), pattern.volume);
    EXPECT_EQ(again->loop(), pattern.loop);
    EXPECT_EQ(again->clip(), pattern.clip);
    EXPECT_FALSE(again->isPlaying());
}

TEST_F(SoundManagerTest, ALoopedEffectPlaysThroughPausesAndEndsOnlyWhenStopped) {
    // The clip lasts 0.2 seconds, or 12 frames, so each stretch of 30 frames below would outlast
    // it if it did not loop.
    Ref<AudioSource> source = SoundManager::PlaySFXLooped(MakeClip("Hum", 0.2), 0.5f, 0);
    ASSERT_EQ(null->plays().size(), 1u);
    EXPECT_TRUE(null->plays()[0].loop);
    EXPECT_FALSE(null->plays()[0].oneShot);
    // A looped play is not a one-shot, so the volume counts once: 0.5, not 0.25.
    EXPECT_FLOAT_EQ(null->plays()[0].volume, 0.5f);

    // Two rounds show that a source can be paused and resumed again, and that it keeps the same
    // voice throughout.
    for (int pair = 0; pair < 2; ++pair) {
        SoundManager::PauseAllSFX();
        RunFrames(30);
        ASSERT_NE(VoiceOf(0), nullptr);
        EXPECT_TRUE(VoiceOf(0)->paused);
        EXPECT_FALSE(source->isPlaying());
        SoundManager::UnPauseAllSFX();
        RunFrames(30);  // well past the clip's length
        ASSERT_NE(VoiceOf(0), nullptr);
        EXPECT_FALSE(VoiceOf(0)->paused);
        EXPECT_TRUE(source->isPlaying());
    }

    // Stopping all effects silences the sources but does not return them: whoever started the loop
    // still holds its source and must hand it back with Stop.
    SoundManager::StopAllSFX();
    RunFrames(60);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->gameObject().activeSelf());  // still in use

    SoundManager::Stop(source);
    EXPECT_FALSE(source->gameObject().activeSelf());
    EXPECT_EQ(PlaysOf("Hum"), 1);  // never restarted along the way
}

// Here the return was left to the timer, so silencing the sound early must neither free the source
// at once nor cancel the timer, which would leave the source taken for good.
TEST_F(SoundManagerTest, StopAllLeavesAnAutomaticReturnToItsTimer) {
    Ref<AudioSource> source = SoundManager::PlaySFX(MakeClip("Blip", 0.5), 1, 0, true);
    SoundManager::StopAllSFX();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->gameObject().activeSelf());
    RunFrames(30);
    EXPECT_FALSE(source->gameObject().activeSelf());
}

TEST_F(SoundManagerTest, PauseAndStopAllLeaveFreeSourcesAndTheMusicAlone) {
    RunFrames(16);  // the music has started
    SoundManager::PauseAllSFX();
    SoundManager::StopAllSFX();
    EXPECT_TRUE(SoundManager::musicAudioSource()->isPlaying());
    EXPECT_EQ(SourcesInUse(), 0);
}

TEST_F(SoundManagerTest, MusicStartsAQuarterSecondAfterInit) {
    // 0.25 seconds are 15 frames, so after 14 nothing may have played and the next frame starts
    // the music.
    RunFrames(14);
    EXPECT_TRUE(null->plays().empty());
    RunFrames(1);
    ASSERT_EQ(null->plays().size(), 1u);
    const auto& play = null->plays()[0];
    EXPECT_EQ(play.clip, "Puzzle Music");
    EXPECT_TRUE(play.loop);
    EXPECT_FALSE(play.oneShot);
    EXPECT_FLOAT_EQ(play.volume, 0.7f);
    EXPECT_EQ(play.group, "Music");
}

TEST_F(SoundManagerTest, MusicStoppedBeforeItsStartStaysSilent) {
    // The music is still waiting for its start here, so StopMusic has to cancel the wait and not
    // just silence the source.
    SoundManager::StopMusic();
    RunFrames(30);
    EXPECT_TRUE(null->plays().empty());
}

TEST_F(SoundManagerTest, StartMusicAgainReusesTheOneMusicSource) {
    RunFrames(15);
    Ref<AudioSource> first = SoundManager::musicAudioSource();
    SoundManager::StopMusic();
    EXPECT_FALSE(first->isPlaying());

    SoundManager::StartMusic();
    EXPECT_EQ(SoundManager::musicAudioSource(), first);
    EXPECT_EQ(SoundManager::sceneObject()->transform().childCount(), 21);
    // StartMusic waits its quarter second again, so the source is not playing until these 15
    // frames have passed. The record then holds two plays, one for each start.
    RunFrames(15);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_EQ(null->plays().size(), 2u);
}

TEST_F(SoundManagerTest, PlayMusicTakesTheMusicChannelUntilStartMusicBringsThePuzzlesBack) {
    RunFrames(15);
    Ref<AudioSource> music = SoundManager::musicAudioSource();
    const int sourcesBefore = SourcesInUse();
    // Plays at once, without the delay of StartMusic: the second play is recorded before another
    // frame runs.
    SoundManager::PlayMusic(MakeClip("Arcade Loop", 2.0f), 0.8f);
    EXPECT_EQ(SoundManager::musicAudioSource(), music);
    EXPECT_EQ(SourcesInUse(), sourcesBefore);  // no effect source taken
    ASSERT_EQ(null->plays().size(), 2u);
    EXPECT_EQ(null->plays()[1].clip, "Arcade Loop");
    EXPECT_EQ(null->plays()[1].group, "Music");
    EXPECT_TRUE(null->plays()[1].loop);
    // The volume counts once for music: 0.8, not 0.8 * 0.8 = 0.64.
    EXPECT_FLOAT_EQ(null->plays()[1].volume, 0.8f);

    SoundManager::StartMusic();
    // The other clip stops right away, and the channel is silent until the delay is over.
    EXPECT_FALSE(music->isPlaying());
    RunFrames(15);
    ASSERT_EQ(null->plays().size(), 3u);
    EXPECT_EQ(null->plays()[2].clip, "Puzzle Music");
    // Clip and volume are both set back; keeping the 0.8 of the earlier clip would fail here.
    EXPECT_FLOAT_EQ(null->plays()[2].volume, 0.7f);
    EXPECT_EQ(SoundManager::sceneObject()->transform().childCount(), 21);
}

// Uses no fixture, so nothing calls Init beforehand: PlaySFX itself has to build the pool and the
// clip table before it looks up the name.
TEST(SoundManagerBuildTest, PlayingBeforeInitBuildsTheServiceFirst) {
    SoundManager::PlaySFX(SoundManager::CubeSelectedSFX, 1);
    EXPECT_TRUE(SoundManager::IsInitialized());
    EXPECT_EQ(SoundManager::sfxAudioSourcePool().size(), 20u);
}

}  // namespace
