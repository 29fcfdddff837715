// The log file of the profile: every line flushed, the size bounded by one rotation, and a file
// that cannot be written reported once on standard error.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace {

namespace fs = std::filesystem;

// Reads the file without its line breaks. A file that cannot be opened gives an empty list, so
// callers check for that before using back().
std::vector<std::string> Lines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class FileLogSinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep test programs that run at the same time out of each
        // other's folders.
        folder = fs::temp_directory_path() /
                 ("lustrane-log-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run with the same process id may have left, since an old log
        // would change the sizes that the tests measure.
        fs::remove_all(folder);
        fs::create_directories(folder);
        file = folder / "lustrane.log";
        older = folder / "lustrane.log.1";
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
    fs::path file;
    fs::path older;
};

// Each line is "[info] line NN" plus a line break: 15 bytes.
TEST_F(FileLogSinkTest, AFullLogMovesAsideOnceAndKeepsTheNewestLines) {
    {
        // At most six lines of 15 bytes fit in 100, because a seventh would make 105. Thirty lines
        // therefore force several rotations, and the block closes the sink before the files are
        // measured.
        FileLogSink sink(file, 100);
        for (int i = 10; i < 40; ++i) {
            sink.Write({LogLevel::Info, "line " + std::to_string(i)});
        }
    }
    EXPECT_LE(fs::file_size(file), 100u);
    EXPECT_LE(fs::file_size(older), 100u);
    // Only one older file is kept; each rotation replaces it.
    EXPECT_FALSE(fs::exists(folder / "lustrane.log.2"));
    std::vector<std::string> newest = Lines(file);
    std::vector<std::string> previous = Lines(older);
    ASSERT_FALSE(newest.empty());
    ASSERT_FALSE(previous.empty());
    EXPECT_EQ(newest.back(), "[info] line 39");
    // The older file ends where the newer one starts: no line is lost at the seam.
    EXPECT_EQ(previous.back(), "[info] line " + std::to_string(39 - newest.size()));
}

TEST_F(FileLogSinkTest, ALogLeftFullByAnEarlierRunRotatesAtItsFirstLine) {
    {
        std::ofstream earlier(file);
        // With the line break this is exactly 100 bytes, the full limit. The sink has to count
        // what is already on disk to see that its first line no longer fits.
        earlier << std::string(99, 'x') << "\n";
    }
    FileLogSink sink(file, 100);
    sink.Write({LogLevel::Warning, "after restart"});
    // The sink is still open here, so the line is visible only because the write has been flushed.
    EXPECT_EQ(Lines(file), std::vector<std::string>{"[warning] after restart"});
    EXPECT_EQ(fs::file_size(older), 100u);
}

TEST_F(FileLogSinkTest, AShortLogIsAppendedTo) {
    // Each sink is a temporary that closes at the end of its statement, so the second one has to
    // open an existing file and must not truncate it.
    FileLogSink(file).Write({LogLevel::Info, "first run"});
    FileLogSink(file).Write({LogLevel::Error, "second run"});
    EXPECT_EQ(Lines(file), (std::vector<std::string>{"[info] first run", "[error] second run"}));
    EXPECT_FALSE(fs::exists(older));
}

struct UnwritableCase {
    const char* name;
    // The log file's path, given the test's folder.
    fs::path (*path)(const fs::path& folder);
    // Whether the sink counts as open after construction. On Linux, /dev/full can be opened and
    // fails only when written to, so this case alone expects true.
    bool opens;
};

class UnwritableLogTest : public FileLogSinkTest,
                          public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(UnwritableLogTest, IsReportedOnceOnStandardError) {
    const fs::path path = GetParam().path(folder);
    ::testing::internal::CaptureStderr();
    {
        // Built after the capture has started, so that a report made while opening is caught as
        // well as one made by the first write.
        FileLogSink sink(path, 100);
        EXPECT_EQ(sink.IsOpen(), GetParam().opens);
        for (int i = 0; i < 5; ++i) {
            sink.Write({LogLevel::Info, "message " + std::to_string(i)});
        }
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    const std::string report = "lustrane: cannot write the log file " + path.string() + ": ";
    // Together the three checks demand a single report: it starts the output, does not occur
    // again, and the whole output has one line break, although five messages fail.
    EXPECT_EQ(err.find(report), 0u) << err;
    EXPECT_EQ(err.find(report, 1), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnwritableLogTest,
    ::testing::Values(UnwritableCase{"MissingFolder",
                                     [](const fs::path& f) { return f / "gone" / "x.log"; }, false},
                      UnwritableCase{"FullDisk",
                                     [](const fs::path&) { return fs::path("/dev/full"); }, true},
                      UnwritableCase{"DirectoryInItsPlace",
                                     [](const fs::path& f) {
                                         // A directory at the log's own path exists but cannot be
                                         // opened as a file for writing, unlike "MissingFolder",
                                         // where the parent is absent.
                                         fs::create_directories(f / "taken");
                                         return f / "taken";
                                     },
                                     false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
