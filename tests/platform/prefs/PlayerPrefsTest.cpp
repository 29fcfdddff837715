/*
 * Checks that the static PlayerPrefs calls go to whichever store is currently set, and what
 * happens to a store when it is replaced. That store is shared by the whole process, so the
 * fixture resets the class state before and after each test. The tests keep their own handle to a
 * store, or reopen its file, to see what really arrived there.
 */
#include "platform/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/ClassState.h"
#include "platform/prefs/PrefsTestSupport.h"

namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { ClassState::ResetAll(); }
    void TearDown() override { ClassState::ResetAll(); }
};

TEST_F(PlayerPrefsTest, StartsWithAnEmptyInMemoryStore) {
    EXPECT_TRUE(PlayerPrefs::Store()->IsInMemory());
    EXPECT_FALSE(PlayerPrefs::HasKey("PRODUCT_coins_VALUE"));
    EXPECT_EQ(PlayerPrefs::GetInt("PRODUCT_coins_VALUE", 200), 200);
    EXPECT_TRUE(PlayerPrefs::Save());
}

TEST_F(PlayerPrefsTest, ForwardsEveryOperationToTheCurrentStore) {
    auto store = std::make_shared<PreferenceStore>();
    PlayerPrefs::SetStore(store);
    PlayerPrefs::SetInt("i", 5);
    PlayerPrefs::SetFloat("f", 0.5f);
    PlayerPrefs::SetString("s", "text");
    EXPECT_EQ(store->GetInt("i"), 5);
    EXPECT_EQ(store->GetFloat("f"), 0.5f);
    EXPECT_EQ(store->GetString("s"), "text");
    EXPECT_EQ(PlayerPrefs::GetInt("i"), 5);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "text");
    // The key holds an int, so reading it as text gives the default and not "5".
    EXPECT_EQ(PlayerPrefs::GetString("i", "dflt"), "dflt");
    EXPECT_TRUE(store->HasUnsavedChanges());
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(store->HasUnsavedChanges());
    PlayerPrefs::DeleteKey("i");
    EXPECT_FALSE(PlayerPrefs::HasKey("i"));
    EXPECT_FALSE(store->HasKey("i"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(store->HasKey("s"));
}

TEST_F(PlayerPrefsTest, ReplacedFileStoreSavesItsPendingWrites) {
    prefs_test::TempDir dir;
    std::string path = dir.File("prefs.db");
    // The test keeps no handle of its own, so after the replacement just the file can show whether
    // the value was saved.
    PlayerPrefs::SetStore(std::make_shared<PreferenceStore>(path));
    PlayerPrefs::SetInt("bnsl", 3);
    // A null store means a fresh in-memory one, so calls made afterwards still have a store to
    // work on.
    PlayerPrefs::SetStore(nullptr);
    EXPECT_TRUE(PlayerPrefs::Store()->IsInMemory());
    EXPECT_FALSE(PlayerPrefs::HasKey("bnsl"));
    EXPECT_EQ(PreferenceStore(path).GetInt("bnsl"), 3);
}

TEST_F(PlayerPrefsTest, ClassStateResetPutsBackAFreshInMemoryStore) {
    auto store = std::make_shared<PreferenceStore>();
    PlayerPrefs::SetStore(store);
    PlayerPrefs::SetInt("coins", 7);
    ClassState::ResetAll();
    EXPECT_NE(PlayerPrefs::Store(), store);
    EXPECT_TRUE(PlayerPrefs::Store()->IsInMemory());
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    EXPECT_EQ(store->GetInt("coins"), 7) << "the old store itself is left alone";
}

}  // namespace
