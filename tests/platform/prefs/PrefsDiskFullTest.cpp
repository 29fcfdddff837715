#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/engine/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/PrefsTestSupport.h"

namespace {

/// A 1 MiB tmpfs mounted in a temporary folder, so the test can fill a disk. Needs the right
/// to mount (root, or a user namespace); the test is skipped otherwise.
class PrefsDiskFullTest : public ::testing::Test {
protected:
    void SetUp() override {
        // In a private mount namespace of our own the mount vanishes with the process even if
        // TearDown never runs; when unsharing is refused, mount in the shared one.
        if (unshare(CLONE_NEWNS) == 0) {
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
        }
        mountPoint = dir.Path() / "disk";
        std::filesystem::create_directory(mountPoint);
        if (mount("tmpfs", mountPoint.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m") != 0) {
            GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
        }
        mounted = true;
        path = (mountPoint / "prefs.db").string();
    }

    void TearDown() override {
        if (mounted) {
            umount2(mountPoint.c_str(), MNT_DETACH);
        }
    }

    /// Writes a file until the disk refuses more bytes.
    void FillDisk() {
        int fd = open((mountPoint / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        std::string chunk(4096, 'f');
        for (size_t size : {size_t{65536}, size_t{4096}, size_t{512}, size_t{1}}) {
            chunk.assign(size, 'f');
            while (write(fd, chunk.data(), chunk.size()) == static_cast<ssize_t>(chunk.size())) {
            }
        }
        int err = errno;
        close(fd);
        ASSERT_EQ(err, ENOSPC);
    }

    void FreeDisk() { std::filesystem::remove(mountPoint / "filler"); }

    prefs_test::TempDir dir;
    std::filesystem::path mountPoint;
    std::string path;
    bool mounted = false;
};

TEST_F(PrefsDiskFullTest, FailedSaveKeepsValuesPendingAndTheFileIntact) {
    ScopedLogCapture log;
    PreferenceStore store(path);
    store.SetInt("PRODUCT_coins_VALUE", 200);
    store.SetString("Collection_DataV1.00", "committed");
    ASSERT_TRUE(store.Save());

    FillDisk();
    store.SetInt("PRODUCT_coins_VALUE", 250);
    store.SetString("Collection_DataV1.00", std::string(256 * 1024, 'x'));
    store.DeleteKey("never-there");
    EXPECT_FALSE(store.Save());

    auto errors = log->Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("database or disk is full"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];

    EXPECT_EQ(store.FailedSaveCount(), 1);
    ASSERT_TRUE(store.LastSaveFailure().has_value());
    EXPECT_EQ(store.LastSaveFailure()->kind, SaveFailureKind::DiskFull);

    // Memory keeps the new values, still pending.
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(store.GetInt("PRODUCT_coins_VALUE"), 250);
    EXPECT_EQ(store.GetString("Collection_DataV1.00").size(), 256u * 1024u);

    // The file keeps its last committed state.
    {
        PreferenceStore reader(path);
        EXPECT_EQ(reader.GetInt("PRODUCT_coins_VALUE"), 200);
        EXPECT_EQ(reader.GetString("Collection_DataV1.00"), "committed");
    }

    // A later Save retries and succeeds once there is room.
    FreeDisk();
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());
    {
        PreferenceStore reader(path);
        EXPECT_EQ(reader.GetInt("PRODUCT_coins_VALUE"), 250);
        EXPECT_EQ(reader.GetString("Collection_DataV1.00").size(), 256u * 1024u);
    }
    EXPECT_EQ(log->Messages(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(prefs_test::FilesStartingWith(mountPoint, "prefs.db.damaged-").empty());
}

TEST_F(PrefsDiskFullTest, CloseOnAFullDiskKeepsTheLastCommittedState) {
    ScopedLogCapture log;
    {
        PreferenceStore store(path);
        store.SetInt("bnsl", 1);
        ASSERT_TRUE(store.Save());
        FillDisk();
        store.SetString("big", std::string(256 * 1024, 'x'));
        store.SetInt("bnsl", 2);
        EXPECT_FALSE(store.Close());
        EXPECT_EQ(store.GetInt("bnsl"), 2);
    }  // the destructor tries once more, and fails once more
    EXPECT_EQ(log->Messages(LogLevel::Error).size(), 2u);
    FreeDisk();
    PreferenceStore reader(path);
    EXPECT_EQ(reader.GetInt("bnsl"), 1);
    EXPECT_FALSE(reader.HasKey("big"));
    EXPECT_EQ(log->Messages(LogLevel::Error).size(), 2u);
}

// Whether a full disk lets the file be opened or not, a session never puts defaults over it:
// either it read the player's values and adds to them, or it never writes at all.
TEST_F(PrefsDiskFullTest, OpenedOnAFullDiskNeverOverwritesWithDefaults) {
    ScopedLogCapture log;
    {
        PreferenceStore player(path);
        player.SetInt("PRODUCT_coins_VALUE", 2066);
        ASSERT_TRUE(player.Close());
    }
    FillDisk();
    bool unavailable = false;
    {
        PreferenceStore session(path);
        unavailable = session.IsFileUnavailable();
        session.SetInt("PRODUCT_coins_VALUE", session.GetInt("PRODUCT_coins_VALUE", 200) + 183);
        session.Save();
        FreeDisk();
        session.Save();
    }
    PreferenceStore reader(path);
    EXPECT_EQ(reader.GetInt("PRODUCT_coins_VALUE"), unavailable ? 2066 : 2066 + 183);
    EXPECT_TRUE(prefs_test::FilesStartingWith(mountPoint, "prefs.db.damaged-").empty());
}

}  // namespace
