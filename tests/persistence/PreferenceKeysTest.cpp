// The table of preference keys: exact names, and what a fresh profile reads for each of them,
// without any reader writing a key.
#include "persistence/PreferenceKeys.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdPlacement.h"
#include "ads/InHouseAdvertCycler.h"
#include "audio/MuteButton.h"
#include "audio/VolumeControl.h"
#include "collection/Bank.h"
#include "collection/Compendium.h"
#include "collection/TreasureChestGameWindow.h"
#include "core/GameType.h"
#include "persistence/SettingsManager.h"
#include "platform/audio/AudioTestSupport.h"
#include "platform/canvas/Slider.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "services/GPGManager.h"

namespace {

namespace keys = PreferenceKeys;

// Each row spells the key's stored name as a literal beside the key itself. A value already saved
// in a profile is found only by that text, so an edit to a key's name has to fail here instead of
// passing unnoticed. expected is what Read must give while the store lacks the key.
struct IntRow {
    PrefKey<int> key;
    const char* name;
    int expected;
};
struct TextRow {
    PrefKey<std::string_view> key;
    const char* name;
    const char* expected;
};

const IntRow kIntRows[] = {
    {keys::Coins, "PRODUCT_coins_VALUE", 200},
    {keys::Fragments, "PRODUCT_fragments_VALUE", 10},
    {keys::CoinsCounter, "coinsCounter", 3},
    {keys::BonusLevel, "bnsl", 0},
    {keys::DisableGPGSignInRequest, "DisableGPGSignInRequest", 0},
    {keys::InHouseAdvertIndex, "InHouse_AdvertIndex", 1},
};
// Text defaults are not uniform: the first two rows read as empty text, the other three as "0".
// Code that tells a fresh profile apart has to compare with the right one.
const TextRow kTextRows[] = {
    {keys::Collection, "Collection_DataV1.00", ""},
    {keys::LastSaveTime, "LastSaveTime", ""},
    {keys::RewardedTreasureChest, "Rewarded_TreasureChest", "0"},
    {keys::LastTimePlayed, "ltp", "0"},
    {keys::LastDailyBonusDay, "100650", "0"},
};

const char* const kModes[] = {"Standard", "Giant",         "LimitedTime", "SpeedCube",
                              "MatchIt",  "PictureSearch", "CubeBuilder"};

// The store is backed by a file in a temporary directory, so the test can open the same file a
// second time and see what reached the disk. dir is declared before store, so it is created first
// and destroyed after the fixture's own reference to the store is gone.
class FreshProfileTest : public audio_test::NullAudioTest {
protected:
    // The store goes in after the base set-up, so the test body reads from this file whatever the
    // base set-up did with preferences.
    void SetUp() override {
        NullAudioTest::SetUp();
        store = std::make_shared<PreferenceStore>(dir.File("prefs.db"));
        PlayerPrefs::SetStore(store);
    }

    prefs_test::TempDir dir;
    std::shared_ptr<PreferenceStore> store;
    // Collects each key name as it is read, so the loops at the end can check that none of them
    // was created in memory or in the file.
    std::vector<std::string> readKeys;
};

// The test runs in two stages. It first reads through each route, which are the key table, the
// owning classes, the modes and the settings controls, and notes the names. Only then does it
// check the store, because a reader that writes its default back would show up as an unsaved
// change or as an existing key.
TEST_F(FreshProfileTest, ReadsEveryDefaultOfTheTableWithoutWritingAnyKey) {
    for (const IntRow& row : kIntRows) {
        EXPECT_EQ(row.key.name, row.name);
        EXPECT_EQ(keys::Read(row.key), row.expected) << row.name;
        readKeys.emplace_back(row.name);
    }
    for (const TextRow& row : kTextRows) {
        EXPECT_EQ(row.key.name, row.name);
        EXPECT_EQ(keys::Read(row.key), row.expected) << row.name;
        readKeys.emplace_back(row.name);
    }
    EXPECT_TRUE(keys::RewardedTreasureChest.flush) << "a kill must not give a video twice";

    // The owners that read these keys keep them under the same names and read the same values.
    EXPECT_EQ(Bank::kCoinsKey, keys::Coins.name);
    EXPECT_EQ(Bank::kFragmentsKey, keys::Fragments.name);
    EXPECT_EQ(Compendium::SaveFileName, keys::Collection.name);
    EXPECT_EQ(Compendium::kLastSaveTimeKey, keys::LastSaveTime.name);
    EXPECT_EQ(TreasureChestGameWindow::kCoinsCounterKey, keys::CoinsCounter.name);
    EXPECT_EQ(AdPlacement::kRewardedTreasureChest, keys::RewardedTreasureChest.name);
    EXPECT_EQ(Brisko::GPG::GPGManager::kDisableSignInRequestKey,
              keys::DisableGPGSignInRequest.name);
    EXPECT_EQ(InHouseAdvertCycler::kAdvertIndexKey, keys::InHouseAdvertIndex.name);
    EXPECT_EQ(Bank::coinsAmount(), 200);
    EXPECT_EQ(Bank::fragmentsAmount(), 10);
    EXPECT_EQ(TreasureChestGameWindow::coinsCounter(), 3);
    EXPECT_FALSE(Brisko::GPG::GPGManager::DontRequestSignin());

    // Every variant of every shipped mode: not played yet, no best result, the default time
    // limit (doubled for fixed rotation), the middle zoom.
    for (const char* mode : kModes) {
        // A mode that does not load ends the test here, because the next lines dereference type.
        auto type = GameType::Load(mode);
        ASSERT_NE(type, nullptr) << mode;
        // The key is built from the asset name but need not equal it: "LimitedTime" becomes
        // "Limited Time".
        std::string played = keys::ModePlayed(type->assetName);
        EXPECT_EQ(PlayerPrefs::GetString(played, keys::kNotPlayed), "NotPlayed") << played;
        readKeys.push_back(played);
        // Four variants of seven modes with three keys each add 84 names to readKeys, besides one
        // played key for each mode.
        for (bool sphere : {false, true}) {
            for (bool fixed : {false, true}) {
                type->isSphere = sphere;
                type->isFixed = fixed;
                // The id is asked for after both flags are set, so an id that depends on them
                // belongs to the variant under test.
                const std::string& id = type->leaderboardID();
                EXPECT_EQ(type->TimeLimitKey(), keys::TimeLimit(id, fixed, sphere));
                EXPECT_EQ(type->GetTimeLimitValue(), type->DefaultTimeLimit()) << id;
                // The best result is stored under the bare id, with no suffix, so the time limit
                // and zoom keys must differ from it by theirs.
                EXPECT_EQ(PlayerPrefs::GetString(keys::BestResult(id), keys::kNoBestResult), "0");
                EXPECT_EQ(PlayerPrefs::GetFloat(keys::Zoom(id), keys::kDefaultZoom), 0.5f);
                readKeys.push_back(keys::TimeLimit(id, fixed, sphere));
                readKeys.push_back(keys::BestResult(id));
                readKeys.push_back(keys::Zoom(id));
            }
        }
        // The loops end with both flags true. They are put back so that an object still held
        // elsewhere does not stay a fixed sphere.
        type->isSphere = false;
        type->isFixed = false;
    }

    // Settings controls take their default value, so every channel plays at 0 dB.
    GameObject& sliderObject = GameObject::Create("MusicVolumeSlider");
    sliderObject.AddComponent<Slider>().SetMinValue(SettingsControl::kMinValue);
    VolumeControl& slider = sliderObject.AddComponent<VolumeControl>();
    slider.mixerGroup = Group("Music");
    slider.volumeParamName = "MusicVolume";
    MuteButton& mute = GameObject::Create("SfxMuteButton").AddComponent<MuteButton>();
    mute.mixerGroup = Group("SFX");
    mute.volumeParamName = "SFXVolume";
    // Registering by hand applies the value at once; a control left alone would register itself
    // only when a frame runs.
    SettingsManager::RegisterSettingsControl(slider);
    SettingsManager::RegisterSettingsControl(mute);
    // A level of 1.0 is 20 * log10(1) = 0 dB.
    EXPECT_EQ(slider.Value(), 1.0f);
    EXPECT_EQ(mute.Value(), 1.0f);
    EXPECT_FALSE(mute.Muted());
    // The control's key is its object's name followed by "_value", the same text
    // keys::SettingsControl builds.
    readKeys.emplace_back("MusicVolumeSlider_value");
    readKeys.emplace_back("SfxMuteButton_value");

    // This comes before Save, which would clear the flag and hide a write made by one of the
    // readers.
    EXPECT_FALSE(store->HasUnsavedChanges());
    for (const std::string& key : readKeys) {
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    }
    ASSERT_TRUE(PlayerPrefs::Save());
    // A second store on the same path knows only what the file holds, so this also catches a key
    // that was written and flushed.
    PreferenceStore reopened(dir.File("prefs.db"));
    for (const std::string& key : readKeys) {
        EXPECT_FALSE(reopened.HasKey(key)) << key;
    }
}

struct BuiltKeyCase {
    std::string built;
    const char* expected;
};

// The variant parts come in a fixed order, Fixed before Sphere, between the id and the suffix.
// Zoom joins its suffix to the id without an underscore, giving "CgkI_cubeZoom_Slider_Value".
// These texts are stored names, so even an odd one has to stay as it is.
TEST(PreferenceKeysTest, BuildsTheKeysOfControlsModesAndVariants) {
    const BuiltKeyCase cases[] = {
        {keys::SettingsControl("MusicVolumeSlider"), "MusicVolumeSlider_value"},
        {keys::ModePlayed("LimitedTime"), "Limited Time"},
        {keys::ModePlayed("PictureSearch"), "Picture Search"},
        {keys::BestResult("CgkI_cube"), "CgkI_cube"},
        {keys::TimeLimit("CgkI_cube", false, false), "CgkI_cube_Current_Timelimit_Value"},
        {keys::TimeLimit("CgkI_fc", true, false), "CgkI_fc_Fixed_Current_Timelimit_Value"},
        {keys::TimeLimit("CgkI_s", false, true), "CgkI_s_Sphere_Current_Timelimit_Value"},
        {keys::TimeLimit("CgkI_fs", true, true), "CgkI_fs_Fixed_Sphere_Current_Timelimit_Value"},
        {keys::Zoom("CgkI_cube"), "CgkI_cubeZoom_Slider_Value"},
    };
    for (const BuiltKeyCase& c : cases) {
        EXPECT_EQ(c.built, c.expected);
    }
}

// The unflushed key must be written last: its change stays pending and would make the two earlier
// checks fail.
TEST(PreferenceKeysTest, WriteFlushesOnlyKeysThatAskForIt) {
    auto store = std::make_shared<PreferenceStore>();
    PlayerPrefs::SetStore(store);
    keys::Write(keys::Coins, 250);
    EXPECT_FALSE(store->HasUnsavedChanges());
    keys::Write(keys::RewardedTreasureChest, "638412345678901234");
    EXPECT_FALSE(store->HasUnsavedChanges());
    // The third member is the flush flag; false lets Write change the store without saving it.
    constexpr PrefKey<std::string_view> kUnflushed{"unflushed", "", false};
    keys::Write(kUnflushed, "later");
    EXPECT_TRUE(store->HasUnsavedChanges());
    // The stored 250 now wins over the default of 200.
    EXPECT_EQ(keys::Read(keys::Coins), 250);
    EXPECT_EQ(keys::Read(keys::RewardedTreasureChest), "638412345678901234");
}

}  // namespace
