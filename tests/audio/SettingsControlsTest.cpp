// The settings controls: decibels from values, the slider and the mute button, and their stored
// values applied at start-up, before the settings window is ever opened.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "audio/SettingsTestSupport.h"
#include "persistence/SettingsManager.h"
#include "platform/audio/AudioTestSupport.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "ui/UIManager.h"

namespace {

using settingstest::Decibels;

struct DecibelCase {
    float value;
    float decibels;
};

// Values outside (0, 1] are clamped first, so nothing asks the mixer for minus infinity.
TEST(SettingsControlDecibelsTest, ClampsToTheMuteLevelAndFullVolume) {
    const DecibelCase cases[] = {
        {1.0f, 0.0f},       {0.5f, -6.0206f}, {0.1f, -20.0f},  {0.0001f, -80.0f},
        {0.00001f, -80.0f}, {0.0f, -80.0f},   {-0.5f, -80.0f}, {2.0f, 0.0f},
    };
    for (const DecibelCase& c : cases) {
        EXPECT_NEAR(SettingsControl::ToDecibels(c.value), c.decibels, 1e-4) << c.value;
    }
}

class SettingsControlsTest : public audio_test::NullAudioTest {
protected:
    void SetUp() override {
        NullAudioTest::SetUp();
        canvastest::UseScreen({800, 600});
        UseProfile();
    }

    /// Starts the game's settings on the profile: the store, the settings manager, the window.
    void UseProfile() {
        store = std::make_shared<PreferenceStore>(dir.File("prefs.db"));
        PlayerPrefs::SetStore(store);
        SettingsManager::Init();
        controls = settingstest::BuildWindow(unMuted, muted);
    }
    /// Opens the window, as the player does before touching a control.
    void Open() {
        UIManager::ShowUI(controls.window);
        audio_test::RunFrames(1);
    }
    /// Quits and starts again on the same profile.
    void Restart() {
        store.reset();
        Engine::ResetAll();
        SetUp();
    }

    prefs_test::TempDir dir;
    std::shared_ptr<PreferenceStore> store;
    std::shared_ptr<Sprite> unMuted = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> muted = std::make_shared<Sprite>();
    settingstest::Controls controls;
};

TEST_F(SettingsControlsTest, FirstStartPlaysEveryChannelAtFullAndOffersMute) {
    audio_test::RunFrames(2);
    EXPECT_FALSE(controls.window->isShown());
    for (const char* parameter : {"MasterVolume", "MusicVolume", "SFXVolume"}) {
        EXPECT_EQ(Decibels(parameter), 0.0f) << parameter;
    }
    for (MuteButton* mute : {controls.musicMute, controls.sfxMute}) {
        EXPECT_EQ(mute->Value(), 1.0f);
        EXPECT_EQ(mute->label->text, "Mute");
        EXPECT_EQ(mute->buttonImage->sprite, unMuted);
    }
    EXPECT_EQ(controls.musicSlider->Value(), 1.0f);
    EXPECT_FALSE(store->HasUnsavedChanges());
    EXPECT_FALSE(PlayerPrefs::HasKey("MusicVolumeSlider_value"));
}

// The window hides itself when created, so its controls never see a frame: the window itself
// gives them their stored values two frames after it is created.
TEST_F(SettingsControlsTest, StoredVolumesApplyTwoFramesAfterTheWindowIsCreated) {
    PlayerPrefs::SetFloat("MusicVolumeSlider_value", 0.5f);
    PlayerPrefs::SetFloat("SfxMuteButton_value", MuteButton::kMutedValue);
    PlayerPrefs::Save();
    audio_test::RunFrames(1);
    EXPECT_EQ(Decibels("MusicVolume"), 0.0f);
    audio_test::RunFrames(1);
    EXPECT_NEAR(Decibels("MusicVolume"), -6.0206f, 1e-4);
    EXPECT_EQ(controls.musicSlider->Value(), 0.5f);
    EXPECT_EQ(Decibels("SFXVolume"), -80.0f);
    EXPECT_EQ(controls.sfxMute->label->text, "Unmute");
    EXPECT_EQ(controls.sfxMute->buttonImage->sprite, muted);
    EXPECT_FALSE(store->HasUnsavedChanges()) << "applying stored values writes nothing";
}

TEST_F(SettingsControlsTest, MuteSurvivesARestart) {
    audio_test::RunFrames(2);
    Open();
    controls.musicMute->OnPointerClick({});
    EXPECT_TRUE(controls.musicMute->Muted());
    EXPECT_EQ(Decibels("MusicVolume"), -80.0f);
    EXPECT_EQ(controls.musicMute->label->text, "Unmute");
    EXPECT_FALSE(store->HasUnsavedChanges()) << "a tap is saved at once";

    Restart();
    EXPECT_EQ(Decibels("MusicVolume"), 0.0f);
    audio_test::RunFrames(2);
    EXPECT_EQ(store->GetFloat("MusicVolumeSlider_value", -1), -1) << "only the tapped key";
    EXPECT_EQ(store->GetFloat("MusicMuteButton_value"), MuteButton::kMutedValue);
    EXPECT_TRUE(controls.musicMute->Muted());
    EXPECT_EQ(controls.musicMute->label->text, "Unmute");
    EXPECT_EQ(Decibels("MusicVolume"), -80.0f);
    EXPECT_EQ(Decibels("SFXVolume"), 0.0f);

    Open();
    controls.musicMute->OnPointerClick({});
    EXPECT_EQ(controls.musicMute->label->text, "Mute");
    EXPECT_EQ(Decibels("MusicVolume"), 0.0f);
    Restart();
    audio_test::RunFrames(2);
    EXPECT_FALSE(controls.musicMute->Muted());
    EXPECT_EQ(store->GetFloat("MusicMuteButton_value"), 1.0f);
}

struct TapCase {
    const char* name;
    float stored;
    float afterTap;
    const char* label;
};

class MuteTapTest : public SettingsControlsTest, public ::testing::WithParamInterface<TapCase> {};

// Only a value of (about) 1 mutes; any other value, slider-like ones included, un-mutes.
TEST_P(MuteTapTest, TogglesBetweenHeardAndMuted) {
    PlayerPrefs::SetFloat("SfxMuteButton_value", GetParam().stored);
    audio_test::RunFrames(2);
    Open();
    controls.sfxMute->OnPointerClick({});
    EXPECT_EQ(controls.sfxMute->Value(), GetParam().afterTap);
    EXPECT_EQ(store->GetFloat("SfxMuteButton_value"), GetParam().afterTap);
    EXPECT_EQ(controls.sfxMute->label->text, GetParam().label);
    EXPECT_NEAR(Decibels("SFXVolume"), SettingsControl::ToDecibels(GetParam().afterTap), 1e-4);
}

INSTANTIATE_TEST_SUITE_P(StoredValues, MuteTapTest,
                         ::testing::Values(TapCase{"Heard", 1.0f, MuteButton::kMutedValue,
                                                   "Unmute"},
                                           TapCase{"Muted", MuteButton::kMutedValue, 1.0f, "Mute"},
                                           TapCase{"SliderLike", 0.5f, 1.0f, "Mute"},
                                           TapCase{"Zero", 0.0f, 1.0f, "Mute"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsControlsTest, ATapOnADisabledMuteButtonIsIgnored) {
    audio_test::RunFrames(2);
    Open();
    controls.sfxMute->gameObject().GetComponent<Button>()->interactable = false;
    controls.sfxMute->OnPointerClick({});
    EXPECT_FALSE(controls.sfxMute->Muted());
    EXPECT_EQ(Decibels("SFXVolume"), 0.0f);
    EXPECT_FALSE(PlayerPrefs::HasKey("SfxMuteButton_value"));
}

// Slider and mute button of one channel share its mixer volume: muting silences it and
// un-muting gives back the slider's level, before and after a restart.
TEST_F(SettingsControlsTest, UnMutingRestoresTheSlidersLevel) {
    audio_test::RunFrames(2);
    Open();
    controls.musicSlider->slider()->SetValue(0.5f);
    EXPECT_NEAR(Decibels("MusicVolume"), -6.0206f, 1e-4);
    EXPECT_EQ(store->GetFloat("MusicVolumeSlider_value"), 0.5f);
    controls.musicMute->OnPointerClick({});
    EXPECT_EQ(Decibels("MusicVolume"), -80.0f);
    controls.musicMute->OnPointerClick({});
    EXPECT_NEAR(Decibels("MusicVolume"), -6.0206f, 1e-4);

    Restart();
    audio_test::RunFrames(2);
    EXPECT_NEAR(Decibels("MusicVolume"), -6.0206f, 1e-4);
    EXPECT_EQ(controls.musicSlider->Value(), 0.5f);
}

TEST_F(SettingsControlsTest, ASliderDraggedToItsEndStopsAtTheMuteLevel) {
    audio_test::RunFrames(2);
    Open();
    Slider* slider = controls.sfxSlider->slider();
    slider->SetMinValue(0);  // a range that reaches 0 would ask for minus infinity
    slider->SetValue(0);
    EXPECT_EQ(Decibels("SFXVolume"), -80.0f);
    EXPECT_EQ(store->GetFloat("SfxVolumeSlider_value", -1), 0.0f);
}

TEST_F(SettingsControlsTest, CloseHidesTheWindow) {
    audio_test::RunFrames(2);
    EXPECT_EQ(SettingsUI::Instance.Get(), controls.window);
    UIManager::ShowUI(controls.window);
    EXPECT_TRUE(controls.window->isShown());
    controls.window->Close();
    EXPECT_FALSE(controls.window->isShown());
}

}  // namespace
