/*
 * Checks Regex with a table of replacements and with single tests for refused input and for
 * moving. Each row of the table goes through both forms of ReplaceAll, the one that returns a
 * string and the one that fills the caller's buffer, and both must give the expected text.
 * Subjects are UTF-8, and a pattern, subject or replacement that cannot be used is expected to
 * throw std::invalid_argument.
 */
#include "platform/text/Regex.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

struct ReplaceCase {
    const char* name;
    const char* pattern;
    std::string subject;
    const char* replacement;
    ReplacementSyntax syntax;
    std::string expected;
};

class RegexReplaceTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(RegexReplaceTest, ReplacesEveryMatch) {
    const ReplaceCase& c = GetParam();
    Regex regex(c.pattern);
    EXPECT_EQ(regex.ReplaceAll(c.subject, c.replacement, c.syntax), c.expected);
    // The buffer form gives the same text, whatever the buffer held before.
    std::string out = "left over from an earlier call, longer than most results here";
    regex.ReplaceAll(c.subject, c.replacement, out, c.syntax);
    EXPECT_EQ(out, c.expected);
}

// Each of the 300 letters turns into four, so the result of its row is 1200 long and far outgrows
// the subject.
const std::string kLongSubject(300, 'a');

INSTANTIATE_TEST_SUITE_P(
    Cases, RegexReplaceTest,
    ::testing::Values(
        ReplaceCase{"GroupsSwap", R"((\w+) (\w+))", "hello world", "$2 $1",
                    ReplacementSyntax::Plain, "world hello"},
        ReplaceCase{"NoMatchLeavesText", "x", "abc", "y", ReplacementSyntax::Plain, "abc"},
        ReplaceCase{"EmptySubject", "x", "", "y", ReplacementSyntax::Plain, ""},
        ReplaceCase{"EveryMatchNotJustTheFirst", "o", "foo boo", "0", ReplacementSyntax::Plain,
                    "f00 b00"},
        ReplaceCase{"DollarDollarIsADollar", "p", "p", "$$", ReplacementSyntax::Plain, "$"},
        ReplaceCase{"UnicodeUpperCaseClass", R"((\p{Lu}))", "aÉbÜ", "[$1]",
                    ReplacementSyntax::Plain, "a[É]b[Ü]"},
        ReplaceCase{"WordClassIsUnicode", R"(\w+)", "größe straße", "w", ReplacementSyntax::Plain,
                    "w w"},
        ReplaceCase{"GrowsPastTheFirstGuess", "a", kLongSubject, "bbbb", ReplacementSyntax::Plain,
                    std::string(1200, 'b')},
        ReplaceCase{"ExtendedUpperCasesOneCodePoint", R"(\A(.))", "émile", R"(\u$1)",
                    ReplacementSyntax::Extended, "Émile"},
        ReplaceCase{"ExtendedGreek", R"(\A(.))", "σοφία", R"(\u$1)", ReplacementSyntax::Extended,
                    "Σοφία"},
        ReplaceCase{"PlainKeepsBackslashes", "x", "x", R"(\u)", ReplacementSyntax::Plain, R"(\u)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RegexTest, InvalidPatternNamesTheFaultAndItsOffset) {
    try {
        Regex regex("(abc");
        // Without this the test would pass when the constructor throws nothing.
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        // The pattern has four characters, so offset 4 is its very end, where the group is still
        // open.
        EXPECT_STREQ(e.what(),
                     "Regular expression '(abc' is not valid at offset 4: missing closing "
                     "parenthesis");
    }
}

TEST(RegexTest, SubjectThatIsNotUtf8IsRefused) {
    Regex regex("a");
    // The literal is in two pieces because the letter a is a hex digit and would otherwise be read
    // as part of the \xff escape.
    EXPECT_THROW(regex.ReplaceAll("a\xff"
                                  "a",
                                  "b"),
                 std::invalid_argument);
    EXPECT_THROW(regex.ReplaceAll("\xc3", "b"), std::invalid_argument);  // cut short
}

TEST(RegexTest, ReplacementNamingAMissingGroupIsRefused) {
    Regex regex("(a)");
    // The pattern has group 1 only, so $2 names nothing; a lone $ names no group at all and is
    // refused too.
    EXPECT_THROW(regex.ReplaceAll("a", "$2"), std::invalid_argument);
    EXPECT_THROW(regex.ReplaceAll("a", "$"), std::invalid_argument);
}

TEST(RegexTest, MovedRegexKeepsWorking) {
    Regex first("b");
    Regex second = std::move(first);
    EXPECT_EQ(second.ReplaceAll("abc", "-"), "a-c");
    EXPECT_EQ(second.pattern(), "b");
}

}  // namespace
