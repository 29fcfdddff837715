/*
 * Tests that ProfileLock::Acquire gives one holder at a time a folder, until the returned object
 * or the process holding it is gone. Most calls go through Take, which also checks that pointer,
 * outcome and error text agree. The last test lets a forked child hold the lock and waits on a
 * pipe until the child has it before trying from the parent.
 */
#include "platform/os/ProfileLock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "platform/prefs/PrefsTestSupport.h"

namespace {

namespace fs = std::filesystem;

// A lock and an empty error must come exactly with Locked, so InUse and Failed both need a text
// and no lock. The caller has to keep the returned pointer, because destroying it frees the
// folder.
std::unique_ptr<ProfileLock> Take(const fs::path& folder, ProfileLock::Outcome& outcome) {
    std::string error;
    auto lock = ProfileLock::Acquire(folder, outcome, error);
    EXPECT_EQ(lock != nullptr, outcome == ProfileLock::Outcome::Locked) << error;
    EXPECT_EQ(error.empty(), outcome == ProfileLock::Outcome::Locked) << error;
    return lock;
}

TEST(ProfileLock, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    prefs_test::TempDir dir;
    ProfileLock::Outcome outcome{};
    auto first = Take(dir.Path(), outcome);
    ASSERT_EQ(outcome, ProfileLock::Outcome::Locked);
    // Both calls come from the same process, so the refusal must work there too.
    auto second = Take(dir.Path(), outcome);
    EXPECT_EQ(outcome, ProfileLock::Outcome::InUse);
    first.reset();
    auto third = Take(dir.Path(), outcome);
    EXPECT_EQ(outcome, ProfileLock::Outcome::Locked);
}

TEST(ProfileLock, OtherFoldersAreUnaffected) {
    prefs_test::TempDir one;
    prefs_test::TempDir two;
    ProfileLock::Outcome outcome{};
    auto first = Take(one.Path(), outcome);
    ASSERT_EQ(outcome, ProfileLock::Outcome::Locked);
    auto second = Take(two.Path(), outcome);
    EXPECT_EQ(outcome, ProfileLock::Outcome::Locked);
}

TEST(ProfileLock, AFolderThatIsNotThereCannotBeLocked) {
    prefs_test::TempDir dir;
    ProfileLock::Outcome outcome{};
    auto lock = Take(dir.Path() / "missing", outcome);
    EXPECT_EQ(outcome, ProfileLock::Outcome::Failed);
    prefs_test::WriteBytes(dir.Path() / "file", "x");
    lock = Take(dir.Path() / "file", outcome);
    EXPECT_EQ(outcome, ProfileLock::Outcome::Failed);
}

// The lock belongs to the process: one that dies without letting go frees the folder.
TEST(ProfileLock, AKilledHolderFreesTheFolder) {
    prefs_test::TempDir dir;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ProfileLock::Outcome outcome{};
        std::string error;
        auto lock = ProfileLock::Acquire(dir.Path(), outcome, error);
        // The result travels as a byte because a gtest failure in the child would not reach the
        // parent.
        char byte = outcome == ProfileLock::Outcome::Locked ? 'y' : 'n';
        (void)!write(ready[1], &byte, 1);
        pause();
        _exit(0);
    }
    // Once the parent's write end is closed, a child that dies before writing makes read return 0
    // and not block.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    ASSERT_EQ(byte, 'y');
    ProfileLock::Outcome outcome{};
    auto refused = Take(dir.Path(), outcome);
    EXPECT_EQ(outcome, ProfileLock::Outcome::InUse);
    kill(child, SIGKILL);
    // Waiting ensures that the killed process has ended before the folder is tried again.
    waitpid(child, nullptr, 0);
    auto taken = Take(dir.Path(), outcome);
    EXPECT_EQ(outcome, ProfileLock::Outcome::Locked);
}

}  // namespace
