// Test helper: writes and saves preference rounds in a loop, continuing from the file's
// counter, and prints each round whose Save returned true on stdout, until it is killed.
// Usage: prefs_kill_child DB_PATH

#include <unistd.h>

#include <cstdio>
#include <string>

#include "PrefsKillRounds.h"

namespace {

bool Report(const std::string& line) {
    // One write() per line: a pipe never splits a write below PIPE_BUF.
    return write(STDOUT_FILENO, line.data(), line.size()) == static_cast<ssize_t>(line.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: prefs_kill_child DB_PATH\n");
        return 2;
    }
    PreferenceStore store(argv[1]);
    int first = store.GetInt("counter", 0) + 1;
    for (int round = first; round < first + 1000000; ++round) {
        prefs_kill::WriteRound(store, round);
        if (!store.Save()) {
            Report("failed " + std::to_string(round) + "\n");
            return 1;
        }
        if (!Report(std::to_string(round) + "\n")) {
            return 1;  // the test went away
        }
    }
    return 0;
}
