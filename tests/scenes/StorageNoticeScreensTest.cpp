// The notices about progress that is not kept: the window for a preference file that could not
// be opened, and the short notice of the first failed save, as the main scene lays them out.
#include "scenes/main/StorageNoticeScreens.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/CanvasTestSupport.h"
#include "platform/canvas/Text.h"
#include "platform/canvas/UiAutomation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "ui/StorageNotices.h"

namespace {

namespace fs = std::filesystem;

class StorageNoticeScreensTest : public ::testing::Test {
protected:
    void SetUp() override { canvastest::UseScreen({1280, 720}); }

    StorageNotices& Build() {
        Scene& scene = SceneManager::CreateScene("Main");
        BuildStorageNotices(scene);
        canvastest::Frame();
        GameObject* root = scene.FindObject(kStorageNotices);
        EXPECT_NE(root, nullptr);
        return *root->GetComponent<StorageNotices>();
    }

    /// A store on a file that opened, then whose folder is replaced by a file, so every save
    /// from now on fails until Restore().
    void UseStoreThatCannotSave() {
        store = std::make_shared<PreferenceStore>(folder + "/prefs.db");
        ASSERT_FALSE(store->IsFileUnavailable());
        store->Close();
        fs::rename(folder, folder + ".away");
        prefs_test::WriteBytes(folder, "in the way");
        PlayerPrefs::SetStore(store);
    }
    void Restore() {
        fs::remove(folder);
        fs::rename(folder + ".away", folder);
    }

    static void RunSeconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            canvastest::Frame();
        }
    }

    prefs_test::TempDir dir;
    std::string folder = dir.File("profile");
    std::shared_ptr<PreferenceStore> store;
    ScopedLogCapture log;
};

TEST_F(StorageNoticeScreensTest, AStoreThatOpenedShowsNothing) {
    PlayerPrefs::SetStore(std::make_shared<PreferenceStore>(folder + "/prefs.db"));
    StorageNotices& notices = Build();
    EXPECT_FALSE(notices.IsUnsavedWindowShown());
    EXPECT_FALSE(notices.IsSaveNoticeShown());
    EXPECT_EQ(UiAutomation::CentreOf(kUnsavedSessionOkButton), std::nullopt);
}

TEST_F(StorageNoticeScreensTest, AStoreThatCouldNotBeOpenedSaysWhereAndWhyUntilClosed) {
    fs::create_directories(folder + "/prefs.db");  // a folder where the file should be
    PlayerPrefs::SetStore(std::make_shared<PreferenceStore>(folder + "/prefs.db"));
    StorageNotices& notices = Build();
    ASSERT_TRUE(notices.IsUnsavedWindowShown());
    const std::string shown = notices.unsavedText->text;
    EXPECT_NE(shown.find(folder + "/prefs.db"), std::string::npos) << shown;
    EXPECT_NE(shown.find("a folder of that name is in the way"), std::string::npos) << shown;
    EXPECT_NE(shown.find("this session's progress will not be kept"), std::string::npos) << shown;

    // Saves of such a store are not tried, so no failed-save notice follows.
    PlayerPrefs::SetInt("PRODUCT_coins_VALUE", 383);
    EXPECT_FALSE(PlayerPrefs::Save());
    canvastest::Frame();
    EXPECT_FALSE(notices.IsSaveNoticeShown());

    std::string error;
    ASSERT_TRUE(UiAutomation::Click(kUnsavedSessionOkButton, error)) << error;
    RunSeconds(0.1f);
    EXPECT_FALSE(notices.IsUnsavedWindowShown());
}

TEST_F(StorageNoticeScreensTest, TheFirstFailedSaveShowsAShortNoticeOnce) {
    UseStoreThatCannotSave();
    StorageNotices& notices = Build();
    RunSeconds(1);
    EXPECT_FALSE(notices.IsSaveNoticeShown());

    PlayerPrefs::SetInt("PRODUCT_coins_VALUE", 2100);
    EXPECT_FALSE(PlayerPrefs::Save());
    canvastest::Frame();
    ASSERT_TRUE(notices.IsSaveNoticeShown());
    EXPECT_EQ(notices.saveNoticeText->text,
              StorageNotices::SaveFailedMessage(store->LastSaveFailure()->kind));
    EXPECT_NE(notices.saveNoticeText->text.find("could not be saved"), std::string::npos);
    // It never stands between the player and the game.
    EXPECT_FALSE(notices.saveNoticeGroup->blocksRaycasts);

    RunSeconds(StorageNotices::kNoticeSeconds - 0.5f);
    EXPECT_TRUE(notices.IsSaveNoticeShown());
    EXPECT_FLOAT_EQ(notices.saveNoticeGroup->alpha, 1.0f);
    RunSeconds(0.5f + StorageNotices::kFadeSeconds + 0.1f);
    EXPECT_FALSE(notices.IsSaveNoticeShown());

    // Later failures of the same session stay in the log only.
    EXPECT_FALSE(PlayerPrefs::Save());
    RunSeconds(0.5f);
    EXPECT_FALSE(notices.IsSaveNoticeShown());

    // The values stayed pending and the next save that works writes them.
    Restore();
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PreferenceStore(folder + "/prefs.db").GetInt("PRODUCT_coins_VALUE"), 2100);
}

}  // namespace
