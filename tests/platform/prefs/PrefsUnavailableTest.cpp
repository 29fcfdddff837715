// A preference file that cannot be opened when the store is made must never be written by that
// store, even when the fault clears later in the session: the store's values were built on
// defaults, and saving them would put those defaults over the player's real progress.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "platform/engine/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/PrefsTestSupport.h"

namespace {

namespace fs = std::filesystem;

/// A fault put in the way of `<dir>/prefs.db` (whose real file sits at `held` meanwhile), and
/// how it clears, putting the real file back where the store looks.
struct BlockCase {
    const char* name;
    std::function<void(const fs::path& dir, const fs::path& held)> block;
    std::function<void(const fs::path& dir, const fs::path& held)> clear;
};

void PrintTo(const BlockCase& c, std::ostream* os) {
    *os << c.name;
}

const BlockCase kBlockCases[] = {
    {"FolderInItsPlace",
     [](const fs::path& dir, const fs::path&) { fs::create_directory(dir / "prefs.db"); },
     [](const fs::path& dir, const fs::path& held) {
         fs::remove(dir / "prefs.db");
         fs::rename(held, dir / "prefs.db");
     }},
    // A link to a drive that is not there yet: it comes back mid-session.
    {"DanglingLink",
     [](const fs::path& dir, const fs::path&) {
         fs::create_symlink(dir / "drive" / "prefs.db", dir / "prefs.db");
     },
     [](const fs::path& dir, const fs::path& held) {
         fs::create_directory(dir / "drive");
         fs::rename(held, dir / "drive" / "prefs.db");
     }},
    {"LinkToAFolder",
     [](const fs::path& dir, const fs::path&) {
         fs::create_directory(dir / "elsewhere");
         fs::create_directory_symlink(dir / "elsewhere", dir / "prefs.db");
     },
     [](const fs::path& dir, const fs::path& held) {
         fs::remove(dir / "prefs.db");
         fs::rename(held, dir / "prefs.db");
     }},
};

class PrefsUnavailableTest : public ::testing::TestWithParam<BlockCase> {};

TEST_P(PrefsUnavailableTest, DefaultsNeverReachTheFileWhenTheFaultClears) {
    prefs_test::TempDir dir;
    const fs::path file = dir.Path() / "prefs.db";
    const fs::path held = dir.Path() / "held.db";
    {
        PreferenceStore player(file.string());
        player.SetInt("PRODUCT_coins_VALUE", 2066);
        player.SetString("Collection_DataV1.00", "the collection");
        ASSERT_TRUE(player.Close());
    }
    fs::rename(file, held);
    const std::string committed = prefs_test::ReadBytes(held);
    GetParam().block(dir.Path(), held);

    ScopedLogCapture log;
    {
        PreferenceStore session(file.string());
        EXPECT_TRUE(session.IsFileUnavailable());
        auto reason = session.UnavailableReason();
        ASSERT_TRUE(reason.has_value());
        EXPECT_FALSE(reason->reason.empty());
        ASSERT_EQ(log->Messages(LogLevel::Error).size(), 1u);
        EXPECT_NE(log->Messages(LogLevel::Error)[0].find(file.string()), std::string::npos);

        // The session plays on defaults and earns a little on top of them.
        session.SetInt("PRODUCT_coins_VALUE", session.GetInt("PRODUCT_coins_VALUE", 200) + 183);
        session.SetString("Collection_DataV1.00", "");
        EXPECT_FALSE(session.Save());

        GetParam().clear(dir.Path(), held);
        EXPECT_FALSE(session.Save());
        EXPECT_FALSE(session.Close());
        EXPECT_EQ(session.GetInt("PRODUCT_coins_VALUE"), 383);
    }
    // Only the one error from the start: later saves do not try, so they do not complain.
    EXPECT_EQ(log->Messages(LogLevel::Error).size(), 1u);
    EXPECT_EQ(prefs_test::ReadBytes(file), committed);

    PreferenceStore next(file.string());
    EXPECT_FALSE(next.IsFileUnavailable());
    EXPECT_EQ(next.GetInt("PRODUCT_coins_VALUE"), 2066);
    EXPECT_EQ(next.GetString("Collection_DataV1.00"), "the collection");
    EXPECT_TRUE(prefs_test::FilesStartingWith(dir.Path(), "prefs.db.damaged-").empty());
}

TEST_P(PrefsUnavailableTest, NothingIsMovedAsideOrCreatedInTheWay) {
    prefs_test::TempDir dir;
    const fs::path file = dir.Path() / "prefs.db";
    const fs::path held = dir.Path() / "held.db";
    prefs_test::WriteBytes(held, "the player's file");
    GetParam().block(dir.Path(), held);
    ScopedLogCapture log;
    {
        PreferenceStore session(file.string());
        session.SetInt("bnsl", 1);
        EXPECT_FALSE(session.Close());
    }
    EXPECT_EQ(prefs_test::ReadBytes(held), "the player's file");
    EXPECT_TRUE(prefs_test::FilesStartingWith(dir.Path(), "prefs.db.damaged-").empty());
    EXPECT_TRUE(prefs_test::FilesStartingWith(dir.Path(), "prefs.db-").empty());
    EXPECT_FALSE(fs::exists(dir.Path() / "drive"));
}

INSTANTIATE_TEST_SUITE_P(Faults, PrefsUnavailableTest, ::testing::ValuesIn(kBlockCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
