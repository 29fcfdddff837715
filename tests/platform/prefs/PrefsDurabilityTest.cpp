#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "helpers/PrefsKillRounds.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/PrefsTestSupport.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kChild = LUSTRANE_TEST_HELPER_DIR "/prefs_kill_child";
constexpr int kKills = 100;

/// A running prefs_kill_child whose stdout is a pipe to us.
struct Child {
    pid_t pid = -1;
    int out = -1;
    std::string received;

    bool Start(const std::string& dbPath) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) {
            return false;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        std::vector<char*> argv{const_cast<char*>(kChild), const_cast<char*>(dbPath.c_str()),
                                nullptr};
        int rc = posix_spawn(&pid, kChild, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        out = fds[0];
        return rc == 0;
    }

    /// Reads what is available, waiting at most `timeoutMs`; false at end of file.
    bool Read(int timeoutMs) {
        pollfd p{out, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) {
            return true;
        }
        char buffer[4096];
        ssize_t n = read(out, buffer, sizeof buffer);
        if (n <= 0) {
            return false;
        }
        received.append(buffer, static_cast<size_t>(n));
        return true;
    }

    /// Kills the child with SIGKILL, reaps it and reads the rest of the pipe. Returns the
    /// wait status.
    int Kill() {
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        while (Read(1000)) {
        }
        close(out);
        return status;
    }

    /// The rounds reported as saved, in order; `bad` is set for any other line.
    std::vector<int> Rounds(bool& bad) const {
        std::vector<int> rounds;
        size_t start = 0;
        for (size_t end; (end = received.find('\n', start)) != std::string::npos; start = end + 1) {
            std::string line = received.substr(start, end - start);
            if (line.empty() || line.find_first_not_of("0123456789") != std::string::npos) {
                bad = true;
            } else {
                rounds.push_back(std::stoi(line));
            }
        }
        bad = bad || start != received.size();  // a partial line
        return rounds;
    }
};

// A child saves rounds of changes in a loop and reports each round whose Save returned; we kill
// it at random moments (during start-up and WAL recovery, or between and inside saves). After
// each kill the file must open without complaint and hold exactly the state after the last
// reported round, or after the one round beyond it whose report the kill cut off.
TEST(PrefsDurability, EverySavedValueSurvivesSigkill) {
    ASSERT_EQ(access(kChild, X_OK), 0) << kChild;
    prefs_test::TempDir dir;
    std::string path = dir.File("prefs.db");

    unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> startupDelayUs(0, 20000);
    std::uniform_int_distribution<int> runningDelayUs(0, 15000);

    int committed = 0;  // the state the file held when last checked
    int reported = 0;   // rounds reported over all children
    auto started = Clock::now();
    for (int k = 0; k < kKills; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k));
        Child child;
        ASSERT_TRUE(child.Start(path));
        if (k % 4 == 0) {
            // Anywhere from before main() to the first saves.
            std::this_thread::sleep_for(std::chrono::microseconds(startupDelayUs(rng)));
        } else {
            // Once the child is saving, somewhere in the middle of its rounds.
            auto deadline = Clock::now() + std::chrono::seconds(10);
            while (child.received.empty() && Clock::now() < deadline && child.Read(50)) {
            }
            std::this_thread::sleep_for(std::chrono::microseconds(runningDelayUs(rng)));
        }
        int status = child.Kill();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child ended by itself (status " << status << "): " << child.received;

        bool bad = false;
        std::vector<int> rounds = child.Rounds(bad);
        ASSERT_FALSE(bad) << child.received;
        int lastReported = committed;
        for (int round : rounds) {
            ASSERT_EQ(round, lastReported + 1) << "rounds go up one at a time";
            lastReported = round;
        }
        reported += static_cast<int>(rounds.size());

        ScopedLogCapture log;
        PreferenceStore store(path);
        int counter = store.GetInt("counter", 0);
        EXPECT_TRUE(counter == lastReported || counter == lastReported + 1)
            << "file holds round " << counter << ", last reported " << lastReported;
        ASSERT_EQ(prefs_kill::CheckRounds(store, counter), "") << "round " << counter;
        ASSERT_TRUE(log->Messages(LogLevel::Error).empty()) << log->Messages(LogLevel::Error)[0];
        committed = counter;
    }
    double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    std::printf("%d kills, %d reported saves, %.2f s\n", kKills, reported, seconds);
    EXPECT_GE(reported, kKills) << "most kills should land while the child is saving";
    EXPECT_TRUE(prefs_test::FilesStartingWith(dir.Path(), "prefs.db.damaged-").empty());
}

}  // namespace
