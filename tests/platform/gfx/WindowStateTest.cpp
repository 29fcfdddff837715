/*
 * Checks how a window placement is parsed from JSON text, fitted to the connected displays and
 * kept in a file. Two parameterised suites run tables of cases through Parse and FittedTo, and
 * each row's name becomes the name of its test. The plain tests after them cover having no
 * display, a round trip through the temporary folder, and what is logged when reading or writing
 * fails.
 */
#include "platform/gfx/WindowState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Log.h"

namespace {

struct ParseCase {
    const char* name;
    const char* text;
    // std::nullopt means that the text must be refused as a whole: one bad field does not fall
    // back to a default while the others are kept.
    std::optional<WindowState> state;
};

class WindowStateParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(WindowStateParseTest, ReadsOnlyUsableStates) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(WindowState::Parse(c.text), c.state);
}

// The rows pin the limits from both sides: 320 by 240 is accepted, while a width of 319 or a
// height of 239 is refused. An absent "maximized" reads as false, but one of the wrong type, such
// as 1, refuses the whole text.
INSTANTIATE_TEST_SUITE_P(
    Files, WindowStateParseTest,
    testing::Values(
        ParseCase{"Full", R"({"x": 10, "y": -20, "width": 800, "height": 600, "maximized": true})",
                  WindowState{10, -20, 800, 600, true}},
        ParseCase{"MaximizedIsOptional", R"({"x": 0, "y": 0, "width": 320, "height": 240})",
                  WindowState{0, 0, 320, 240, false}},
        ParseCase{"TooNarrow", R"({"x": 0, "y": 0, "width": 319, "height": 600})", std::nullopt},
        ParseCase{"TooShort", R"({"x": 0, "y": 0, "width": 800, "height": 239})", std::nullopt},
        ParseCase{"TooLarge", R"({"x": 0, "y": 0, "width": 16385, "height": 600})", std::nullopt},
        ParseCase{"FarAway", R"({"x": 99999, "y": 0, "width": 800, "height": 600})", std::nullopt},
        ParseCase{"MissingY", R"({"x": 0, "width": 800, "height": 600})", std::nullopt},
        ParseCase{"Fraction", R"({"x": 0.5, "y": 0, "width": 800, "height": 600})", std::nullopt},
        ParseCase{"TextNumber", R"({"x": "0", "y": 0, "width": 800, "height": 600})", std::nullopt},
        ParseCase{"BadMaximized",
                  R"({"x": 0, "y": 0, "width": 800, "height": 600, "maximized": 1})", std::nullopt},
        ParseCase{"NotAnObject", "[1, 2, 3, 4]", std::nullopt},
        ParseCase{"NotJson", "width=800", std::nullopt}, ParseCase{"Empty", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct FitCase {
    const char* name;
    WindowState stored;
    WindowState fitted;
};

class WindowStateFitTest : public testing::TestWithParam<FitCase> {};

// A 1920 × 1080 display with a 1280 × 1024 one to its right.
const std::vector<WindowState::Area> kDisplays = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};

TEST_P(WindowStateFitTest, BringsTheWindowInsideTheDisplays) {
    const FitCase& c = GetParam();
    EXPECT_EQ(c.stored.FittedTo(kDisplays), c.fitted);
}

// "HangingOffTheRight" spans x 1500 to 2780, so 420 of its pixels lie on the first display and 860
// on the second; it moves to the second one's left edge, 1920. "HangingOffTheBottom" only moves
// up, to 1080 - 720 = 360. A window that touches no display ends in the first one's far corner:
// 1920 - 800 = 1120 and 1080 - 600 = 480.
INSTANTIATE_TEST_SUITE_P(
    Displays, WindowStateFitTest,
    testing::Values(
        FitCase{"AlreadyInside", {100, 100, 1280, 720, false}, {100, 100, 1280, 720, false}},
        FitCase{"LargerThanTheDisplay", {0, 0, 3000, 2000, false}, {0, 0, 1920, 1080, false}},
        FitCase{"HangingOffTheRight", {1500, 200, 1280, 720, false}, {1920, 200, 1280, 720, false}},
        FitCase{"HangingOffTheBottom", {100, 900, 1280, 720, false}, {100, 360, 1280, 720, false}},
        FitCase{"AboveAndLeft", {-500, -300, 800, 600, true}, {0, 0, 800, 600, true}},
        FitCase{"OnTheSecondDisplayTooTall",
                {2000, 100, 1000, 1200, false},
                {2000, 0, 1000, 1024, false}},
        FitCase{
            "FarAwayGoesToTheFirst", {9000, 9000, 800, 600, false}, {1120, 480, 800, 600, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty list and a display without any area count the same: even an oversized 4000 by 3000
// window is neither cut nor moved.
TEST(WindowStateTest, WithoutADisplayTheStateStaysAsItIs) {
    const WindowState stored{5, 6, 4000, 3000, false};
    EXPECT_EQ(stored.FittedTo({}), stored);
    EXPECT_EQ(stored.FittedTo({{0, 0, 0, 0}}), stored);
}

TEST(WindowStateTest, SavesAndLoadsTheSameState) {
    auto path = std::filesystem::temp_directory_path() / "lustrane_window_state_test.json";
    WindowState state{-5, 40, 1024, 700, true};
    ASSERT_TRUE(state.Save(path.string()));
    // Save must leave no ".tmp" neighbour behind once it has succeeded.
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
    EXPECT_EQ(WindowState::Load(path.string()), state);
    std::filesystem::remove(path);
}

TEST(WindowStateTest, AMissingFileIsSilentAndABrokenOneWarns) {
    ScopedLogCapture log;
    auto path = std::filesystem::temp_directory_path() / "lustrane_window_state_broken.json";
    // A file left by an earlier run would make the first Load find something, so the silent half
    // of the test starts by removing it.
    std::filesystem::remove(path);
    EXPECT_EQ(WindowState::Load(path.string()), std::nullopt);
    EXPECT_TRUE(log->Entries().empty());
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // Load opens the file. The text is JSON cut off before its closing brace.
    std::ofstream(path) << "{\"x\": 1";
    EXPECT_EQ(WindowState::Load(path.string()), std::nullopt);
    EXPECT_TRUE(log->Contains("The window state \"" + path.string() +
                              "\" is not usable; opening at the default size"));
    std::filesystem::remove(path);
}

TEST(WindowStateTest, SavingIntoAMissingFolderFailsWithAWarning) {
    ScopedLogCapture log;
    // Save reports the failure through its result and exactly one warning, not through an
    // exception.
    EXPECT_FALSE(WindowState{}.Save("/nonexistent-folder/window.json"));
    EXPECT_EQ(log->Messages(LogLevel::Warning).size(), 1u);
}

}  // namespace
