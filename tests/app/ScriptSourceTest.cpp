// Script sources: lines from a file or a pipe, a folder refused, and a stop request that ends a
// wait for input that never comes.
#include "app/ScriptSource.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Read = ScriptSource::Read;

// Anything but a line ends the loop, so End and Stopped look alike in the result; a test that must
// tell them apart asks Next itself.
std::vector<std::string> AllLines(ScriptSource& source) {
    std::vector<std::string> lines;
    std::string line;
    while (source.Next(line) == Read::Line) {
        lines.push_back(line);
    }
    return lines;
}

class Pipe {
public:
    Pipe() { EXPECT_EQ(::pipe(_fds), 0); }
    ~Pipe() {
        CloseWriter();
        ::close(_fds[0]);
    }
    int reader() const { return _fds[0]; }
    void Write(const std::string& text) {
        ASSERT_EQ(::write(_fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    void CloseWriter() {
        if (_fds[1] >= 0) {
            ::close(_fds[1]);
            // -1 marks the writer as closed: the destructor calls this again, and a second close
            // could hit a descriptor that has since been given the same number.
            _fds[1] = -1;
        }
    }

private:
    int _fds[2] = {-1, -1};
};

TEST(ScriptSourceTest, APipeGivesItsLinesAndALastLineWithoutABreak) {
    Pipe pipe;
    pipe.Write("frames 1\n\nprint state\r\nquit");
    // A pipe reports its end only once its write end is closed. Without this the source, which has
    // no stop request, would wait for more after "quit".
    pipe.CloseWriter();
    DescriptorScriptSource source(pipe.reader(), false, {});
    // Only the \n is cut off: the empty line stays as an entry, and the \r before a break stays in
    // its line.
    EXPECT_EQ(AllLines(source),
              (std::vector<std::string>{"frames 1", "", "print state\r", "quit"}));
    std::string line;
    EXPECT_EQ(source.Next(line), Read::End);
}

TEST(ScriptSourceTest, AStopRequestEndsAWaitForInputThatNeverComes) {
    Pipe pipe;
    pipe.Write("frames 1\n");
    // Counts the stop questions over both reads: the first is answered no and the second yes, so
    // the line is read before the stop is granted.
    int asked = 0;
    // The writer stays open and silent: only the stop request can end the wait.
    DescriptorScriptSource source(pipe.reader(), false, [&asked] { return ++asked > 1; });
    std::string line;
    EXPECT_EQ(source.Next(line), Read::Line);
    EXPECT_EQ(line, "frames 1");
    EXPECT_EQ(source.Next(line), Read::Stopped);
    EXPECT_EQ(asked, 2);
}

TEST(ScriptSourceTest, AFileOpensAndAFolderOrAMissingFileIsRefused) {
    const fs::path folder =
        fs::temp_directory_path() / ("lustrane-script-source-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    { std::ofstream(folder / "run.txt") << "frames 2\nquit\n"; }
    std::string error;
    auto file = DescriptorScriptSource::OpenFile((folder / "run.txt").string(), {}, error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(AllLines(*file), (std::vector<std::string>{"frames 2", "quit"}));

    EXPECT_FALSE(DescriptorScriptSource::OpenFile(folder.string(), {}, error));
    EXPECT_EQ(error, "it is a folder, not a script file");
    EXPECT_FALSE(DescriptorScriptSource::OpenFile((folder / "none.txt").string(), {}, error));
    // The system's text for ENOENT; it replaces the folder message left in the same string.
    EXPECT_EQ(error, "No such file or directory");
    fs::remove_all(folder);
}

}  // namespace
