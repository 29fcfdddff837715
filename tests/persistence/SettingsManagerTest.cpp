/*
 * Checks how a settings control takes its value from the preference store and how a later change
 * goes back into it. A control registers itself when a frame runs, or a test registers it by hand;
 * it then takes the value stored under its object's name plus "_value", or else its default.
 * Moving its slider afterwards writes that key and saves. The fixture installs its own store
 * before calling SettingsManager::Init, while the last test does without the fixture to show that
 * registering is enough to start the manager.
 */
#include "persistence/SettingsManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "audio/VolumeControl.h"
#include "platform/audio/AudioTestSupport.h"
#include "platform/canvas/Slider.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

class SettingsManagerTest : public audio_test::NullAudioTest {
protected:
    void SetUp() override {
        NullAudioTest::SetUp();
        PlayerPrefs::SetStore(store);
        SettingsManager::Init();
    }

    // The object's name decides the key, so two calls with one name give two controls on the same
    // stored value. The slider's minimum is 0.0001 because a level of 0 has no finite decibel
    // value; 20 * log10(0.0001) is -80 dB, the bottom of the mixer's range.
    VolumeControl& MakeSlider(const std::string& name) {
        GameObject& object = GameObject::Create(name);
        object.AddComponent<Slider>().SetMinValue(0.0001f);
        VolumeControl& control = object.AddComponent<VolumeControl>();
        control.mixerGroup = Group("Music");
        control.volumeParamName = "MusicVolume";
        return control;
    }

    std::shared_ptr<PreferenceStore> store = std::make_shared<PreferenceStore>();
};

// storedValue counts only when stored is true; otherwise the key is left out of the store.
struct RegisterCase {
    const char* name;
    bool stored;
    float storedValue;
    float defaultValue;
    float expected;
};

class SettingsManagerRegisterTest : public SettingsManagerTest,
                                    public ::testing::WithParamInterface<RegisterCase> {};

TEST_P(SettingsManagerRegisterTest, GivesTheStoredValueOrTheDefaultAndWritesNothing) {
    const RegisterCase& c = GetParam();
    if (c.stored) {
        store->SetFloat("MusicVolumeSlider_value", c.storedValue);
        // Saving clears the unsaved mark, so the check further down reports only what registering
        // did.
        store->Save();
    }
    VolumeControl& control = MakeSlider("MusicVolumeSlider");
    // The default has to be set before registering, which is the step that applies it.
    control.SetDefaultValue(c.defaultValue);
    SettingsManager::RegisterSettingsControl(control);
    EXPECT_EQ(control.Value(), c.expected);
    EXPECT_FALSE(store->HasUnsavedChanges());
    // The key exists only where the test put it: falling back to a default must not create it.
    EXPECT_EQ(store->HasKey("MusicVolumeSlider_value"), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsManagerRegisterTest,
    ::testing::Values(RegisterCase{"NothingStored", false, 0, 1.0f, 1.0f},
                      RegisterCase{"NothingStoredOwnDefault", false, 0, 0.7f, 0.7f},
                      RegisterCase{"Stored", true, 0.25f, 1.0f, 0.25f},
                      RegisterCase{"StoredBeatsDefault", true, 0.25f, 0.7f, 0.25f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsManagerTest, AControlRegistersItselfOneFrameAfterItIsCreated) {
    store->SetFloat("MusicVolumeSlider_value", 0.25f);
    VolumeControl& control = MakeSlider("MusicVolumeSlider");
    EXPECT_EQ(control.Value(), 0.0001f) << "the slider's own start";
    audio_test::RunFrames(1);
    EXPECT_EQ(control.Value(), 0.25f);
}

TEST_F(SettingsManagerTest, AChangeStoresOnlyThatControlsKeyAndSaves) {
    VolumeControl& music = MakeSlider("MusicVolumeSlider");
    VolumeControl& other = MakeSlider("SfxVolumeSlider");
    audio_test::RunFrames(1);
    music.slider()->SetValue(0.3f);
    EXPECT_EQ(store->GetFloat("MusicVolumeSlider_value"), 0.3f);
    EXPECT_FALSE(store->HasUnsavedChanges());
    EXPECT_FALSE(store->HasKey("SfxVolumeSlider_value"));
    // The other control keeps its default of 1.0 although both drive the same mixer parameter.
    EXPECT_EQ(other.Value(), 1.0f);
}

TEST_F(SettingsManagerTest, ControlsOnObjectsOfTheSameNameShareOneValue) {
    VolumeControl& menu = MakeSlider("MusicVolumeSlider");
    VolumeControl& pause = MakeSlider("MusicVolumeSlider");
    audio_test::RunFrames(1);
    menu.slider()->SetValue(0.4f);
    // Registering pause again makes it take the value that menu has just stored.
    SettingsManager::RegisterSettingsControl(pause);
    EXPECT_EQ(pause.Value(), 0.4f);
    // They count once on their channel: one level of 0.4, not 0.4 squared.
    float decibels = 0;
    system->mixer()->GetFloat("MusicVolume", decibels);
    // 0.4 is about -7.96 dB; counting both controls would give 0.16, about -15.92 dB.
    EXPECT_NEAR(decibels, 20 * std::log10(0.4f), 1e-4);
}

TEST_F(SettingsManagerTest, InitListensOnceHoweverOftenItRuns) {
    SettingsManager::Init();
    SettingsManager::Init();
    // Init has run three times by now, once in SetUp and twice here. A second subscription would
    // handle each change twice.
    EXPECT_EQ(SettingsControl::ValueChanged.SubscriberCount(), 1);
}

TEST(SettingsManagerStartTest, RegisteringBeforeInitStillStoresLaterChanges) {
    auto store = std::make_shared<PreferenceStore>();
    PlayerPrefs::SetStore(store);
    ASSERT_FALSE(SettingsManager::IsInitialized());
    GameObject& object = GameObject::Create("MusicVolumeSlider");
    object.AddComponent<Slider>().SetMinValue(0.0001f);
    VolumeControl& control = object.AddComponent<VolumeControl>();
    audio_test::RunFrames(1);
    // Nothing here called Init, so the control's own registration during the frame must have done
    // it.
    EXPECT_TRUE(SettingsManager::IsInitialized());
    control.slider()->SetValue(0.6f);
    EXPECT_EQ(store->GetFloat("MusicVolumeSlider_value"), 0.6f);
}

}  // namespace
