/*
 * Feeds run-together names to SplitCamelCase and compares the result with the spaced text
 * expected. A table covers the splitting rules, and two further tests cover repeated calls and
 * text that is not valid UTF-8. The accented and Greek rows take more than one byte per letter, so
 * the rules have to work on characters and not on bytes.
 */
#include "ui/StringExtensions.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Log.h"

namespace {

// The name only labels the case. It is kept apart from the text because gtest allows just ASCII
// letters, digits and underscores there, which rules out the empty and Greek texts.
struct SplitCase {
    const char* name;
    const char* text;
    const char* expected;
};

class SplitCamelCaseTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitCamelCaseTest, SplitsIntoWords) {
    EXPECT_EQ(StringExtensions::SplitCamelCase(GetParam().text), GetParam().expected);
}

// The last capital of a run starts a new word when a small letter follows it. In "HTMLParser" the
// P is followed by a, so the space goes before the P, and "ABÉcole" splits before the É in the
// same way.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitCamelCaseTest,
    ::testing::Values(
        // The game's mode names.
        SplitCase{"Standard", "Standard", "Standard"}, SplitCase{"Giant", "Giant", "Giant"},
        SplitCase{"LimitedTime", "LimitedTime", "Limited Time"},
        SplitCase{"SpeedCube", "SpeedCube", "Speed Cube"},
        SplitCase{"MatchIt", "MatchIt", "Match It"},
        SplitCase{"PictureSearch", "PictureSearch", "Picture Search"},
        SplitCase{"CubeBuilder", "CubeBuilder", "Cube Builder"},
        // Acronyms stay whole.
        SplitCase{"AcronymThenWord", "HTMLParser", "HTML Parser"},
        SplitCase{"AcronymInside", "MyHTMLParser", "My HTML Parser"},
        SplitCase{"AllCapitals", "ABC", "ABC"}, SplitCase{"OneCapital", "A", "A"},
        // The first character is upper-cased, whatever its script.
        SplitCase{"LowerCaseStart", "lowerStart", "Lower Start"},
        SplitCase{"OneLowerCase", "x", "X"}, SplitCase{"AccentedLatin", "émileZola", "Émile Zola"},
        SplitCase{"Greek", "σοφίαΚαλή", "Σοφία Καλή"},
        SplitCase{"CapitalWithAccentAfterAcronym", "ABÉcole", "AB École"},
        SplitCase{"DigitAfterWord", "Level2", "Level 2"}, SplitCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A short text follows a long one, so leftovers of "Picture Search" would show up behind "Go". The
// empty text must likewise give nothing back.
TEST(StringExtensionsTest, ReusedBufferDoesNotLeakAnEarlierResult) {
    EXPECT_EQ(StringExtensions::SplitCamelCase("PictureSearch"), "Picture Search");
    EXPECT_EQ(StringExtensions::SplitCamelCase("Go"), "Go");
    EXPECT_EQ(StringExtensions::SplitCamelCase(""), "");
    EXPECT_EQ(StringExtensions::SplitCamelCase("aB"), "A B");
}

TEST(StringExtensionsTest, TextThatIsNotUtf8IsReturnedAsItCameWithAnError) {
    ScopedLogCapture log;
    // The literal is in two parts because a hex escape takes every hex digit after it. Joined up,
    // the B of "Builder" would become part of the escape.
    const std::string broken =
        "Cube\xff"
        "Builder";
    EXPECT_EQ(StringExtensions::SplitCamelCase(broken), broken);
    auto errors = log->Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the rest of the message open.
    EXPECT_EQ(errors[0].rfind("SplitCamelCase: Text is not valid UTF-8: ", 0), 0u) << errors[0];
}

}  // namespace
