// The mixer: decibels to gain, exposed parameters by name, and gains multiplied down the tree.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/engine/Log.h"

namespace {

// One level in decibels and the factor by which samples are multiplied at that level.
struct GainCase {
    std::string name;
    float decibels;
    float gain;
};

class DecibelsToGainTest : public ::testing::TestWithParam<GainCase> {};

// For -6.0206 dB the exponent is -0.30103, which gives 0.5.
TEST_P(DecibelsToGainTest, Is10ToTheDbOver20) {
    EXPECT_NEAR(AudioMixer::DecibelsToGain(GetParam().decibels), GetParam().gain, 1e-6f);
}

// The curve is cut at both ends. -79 dB still follows the formula, but -80 and below give exactly
// 0, and anything above 20 gives 10. The tolerance of 1e-6 is fine enough to tell silence from
// 0.0001.
INSTANTIATE_TEST_SUITE_P(
    Table, DecibelsToGainTest,
    ::testing::Values(GainCase{"Zero", 0.0f, 1.0f}, GainCase{"Half", -6.0206f, 0.5f},
                      GainCase{"Tenth", -20.0f, 0.1f}, GainCase{"Hundredth", -40.0f, 0.01f},
                      GainCase{"AlmostMuted", -79.0f, 0.000112202f},
                      // The mute value is silence, not its literal 0.0001.
                      GainCase{"Muted", -80.0f, 0.0f}, GainCase{"BelowMute", -120.0f, 0.0f},
                      GainCase{"Double", 6.0206f, 2.0f}, GainCase{"Ceiling", 20.0f, 10.0f},
                      GainCase{"AboveCeiling", 40.0f, 10.0f}),
    [](const auto& info) { return info.param.name; });

// One parameter is set on a fresh mixer. The three gains show how far the change reaches: to all
// groups for the master, otherwise to one.
struct ParameterCase {
    std::string name;
    std::string parameter;
    float set;
    float read;  // after clamping to -80..+20
    float masterGain;
    float musicGain;
    float sfxGain;
};

class MixerParameterTest : public ::testing::TestWithParam<ParameterCase> {};

TEST_P(MixerParameterTest, SetsTheGroupAndItsChildren) {
    const ParameterCase& c = GetParam();
    auto mixer = AudioMixer::CreateStandard();
    ASSERT_TRUE(mixer->SetFloat(c.parameter, c.set));
    // 1234 lies outside the range the mixer allows, so a GetFloat that returned true without
    // filling it in would be noticed.
    float read = 1234;
    ASSERT_TRUE(mixer->GetFloat(c.parameter, read));
    EXPECT_FLOAT_EQ(read, c.read);
    EXPECT_NEAR(mixer->FindGroup("Master")->EffectiveGain(), c.masterGain, 1e-6f);
    EXPECT_NEAR(mixer->FindGroup("Music")->EffectiveGain(), c.musicGain, 1e-6f);
    EXPECT_NEAR(mixer->FindGroup("SFX")->EffectiveGain(), c.sfxGain, 1e-6f);
}

// The clamped rows show that the value is limited when it is stored or read, not just when it
// becomes a gain: setting -300 reads back as -80, and 35 reads back as 20 with a gain of 10.
INSTANTIATE_TEST_SUITE_P(
    Table, MixerParameterTest,
    ::testing::Values(ParameterCase{"MasterHalf", "MasterVolume", -6.0206f, -6.0206f, 0.5f, 0.5f,
                                    0.5f},
                      ParameterCase{"MusicTenth", "MusicVolume", -20, -20, 1, 0.1f, 1},
                      ParameterCase{"SfxMuted", "SFXVolume", -80, -80, 1, 1, 0},
                      ParameterCase{"MasterMutedSilencesAll", "MasterVolume", -80, -80, 0, 0, 0},
                      ParameterCase{"ClampedLow", "SFXVolume", -300, -80, 1, 1, 0},
                      ParameterCase{"ClampedHigh", "MusicVolume", 35, 20, 1, 10, 1}),
    [](const auto& info) { return info.param.name; });

// Gains multiply on the way down: the master's 0.5 times the music group's 0.1 is 0.05. The
// group's own level still reads -20 dB, because the parent's share is not folded into it.
TEST(AudioMixerTest, ChildGainIsItsOwnTimesItsParents) {
    auto mixer = AudioMixer::CreateStandard();
    mixer->SetFloat("MasterVolume", -6.0206f);
    mixer->SetFloat("MusicVolume", -20);
    EXPECT_NEAR(mixer->FindGroup("Music")->EffectiveGain(), 0.05f, 1e-6f);
    EXPECT_NEAR(mixer->FindGroup("SFX")->EffectiveGain(), 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(mixer->FindGroup("Music")->volumeDecibels(), -20);
}

TEST(AudioMixerTest, StandardGroupsFeedMasterAndKnowTheirMixer) {
    auto mixer = AudioMixer::CreateStandard();
    ASSERT_EQ(mixer->groups().size(), 3u);
    EXPECT_EQ(mixer->master()->name(), "Master");
    // The master is the root of the tree, so it has no parent.
    EXPECT_EQ(mixer->master()->parent(), nullptr);
    EXPECT_EQ(mixer->FindGroup("Music")->parent(), mixer->master());
    EXPECT_EQ(mixer->FindGroup("SFX")->parent(), mixer->master());
    // A settings control holds only a group and reaches the mixer through it.
    EXPECT_EQ(mixer->FindGroup("SFX")->audioMixer(), mixer);
    // An unknown name gives null, so a caller has to check before using the group.
    EXPECT_EQ(mixer->FindGroup("Voices"), nullptr);
}

// The name given to Create becomes the name of the master group. A group added later has no
// parameter of the standard set; it is reached by name only after ExposeVolume ties one to it. The
// gain of 0.1 also shows that the new master starts at 0 dB.
TEST(AudioMixerTest, ExposedNamesAreChosenByTheMixer) {
    auto mixer = AudioMixer::Create("Main");
    auto ambience = mixer->AddGroup("Ambience", mixer->master());
    ASSERT_NE(ambience, nullptr);
    ASSERT_TRUE(mixer->ExposeVolume("AmbienceDb", ambience));
    ASSERT_TRUE(mixer->SetFloat("AmbienceDb", -20));
    EXPECT_NEAR(ambience->EffectiveGain(), 0.1f, 1e-6f);
    EXPECT_EQ(ambience->parent()->name(), "Main");
}

TEST(AudioMixerTest, UnknownOrNotANumberIsRefusedWithAWarning) {
    auto mixer = AudioMixer::CreateStandard();
    ScopedLogCapture log;
    // A failed GetFloat must leave the caller's variable alone, which the 7 shows.
    float value = 7;
    EXPECT_FALSE(mixer->SetFloat("VoiceVolume", -10));
    EXPECT_FALSE(mixer->GetFloat("VoiceVolume", value));
    EXPECT_FLOAT_EQ(value, 7);
    // NaN compares false with every bound, so limiting by comparison can let it through; it has to
    // be refused by a check of its own. The parameter then still holds its starting 0 dB.
    EXPECT_FALSE(mixer->SetFloat("SFXVolume", std::numeric_limits<float>::quiet_NaN()));
    ASSERT_TRUE(mixer->GetFloat("SFXVolume", value));
    EXPECT_FLOAT_EQ(value, 0);
    // The same message is expected twice, once from SetFloat and once from GetFloat.
    EXPECT_EQ(log->Messages(LogLevel::Warning),
              (std::vector<std::string>{
                  "Audio mixer has no exposed parameter 'VoiceVolume'",
                  "Audio mixer has no exposed parameter 'VoiceVolume'",
                  "Audio mixer parameter 'SFXVolume' was given a value that is not a number"}));
}

// Group and parameter names are unique within one mixer, and a group can be used only by the mixer
// it belongs to. A mixer that took a foreign parent would let another mixer's levels act on its
// own groups.
TEST(AudioMixerTest, RefusesDuplicatesAndForeignGroups) {
    auto mixer = AudioMixer::CreateStandard();
    auto other = AudioMixer::Create();
    ScopedLogCapture log;
    EXPECT_EQ(mixer->AddGroup("Music", mixer->master()), nullptr);
    EXPECT_EQ(mixer->AddGroup("Voices", other->master()), nullptr);
    // The name alone decides: it is already taken, even though this call points it at a different
    // group.
    EXPECT_FALSE(mixer->ExposeVolume("MusicVolume", mixer->master()));
    EXPECT_FALSE(mixer->ExposeVolume("OtherVolume", other->master()));
    // The count is still the standard three, so neither refused AddGroup left a group behind.
    EXPECT_EQ(mixer->groups().size(), 3u);
    EXPECT_EQ(log->Messages(LogLevel::Warning),
              (std::vector<std::string>{
                  "Audio mixer already has a group named 'Music'",
                  "Audio mixer group 'Voices' needs a parent group of the same mixer",
                  "Audio mixer already exposes a parameter named 'MusicVolume'",
                  "Audio mixer parameter 'OtherVolume' must name a group of the same mixer"}));
}

}  // namespace
