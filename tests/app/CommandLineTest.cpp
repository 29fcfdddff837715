// The command-line parser: accepted forms and the one-line errors for bad input.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

// Feeds argument lists straight to the parser and looks at the result, which carries both the
// filled options and an error text. Good input is checked field by field after ok(); bad input is
// checked by its exact message, so rewording an error means changing the table here too.
TEST(CommandLineTest, ParsesEveryOption) {
    // Both ways of giving a value are mixed on purpose: as the next argument and joined with '=',
    // as in --seed=42. A lone "-" after --script counts as its value, not as another option.
    auto result =
        ParseCommandLine({"--headless", "--frames", "600", "--profile", "/tmp/p", "--seed=42",
                          "--now", "2026-12-24T08:00:00Z", "--window", "800x600", "--log-level",
                          "warning", "--script", "-", "--player", "Ada Lovelace"});
    ASSERT_TRUE(result.ok()) << result.error;
    const auto& o = result.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 600);
    EXPECT_EQ(o.profileDir, "/tmp/p");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.now, "2026-12-24T08:00:00Z");
    EXPECT_EQ(o.windowWidth, 800);
    EXPECT_EQ(o.windowHeight, 600);
    EXPECT_EQ(o.logLevel, LogLevel::Warning);
    EXPECT_EQ(o.script, "-");
    EXPECT_EQ(o.player, "Ada Lovelace");
}

struct BadCase {
    std::vector<std::string> arguments;
    std::string error;
};

class CommandLineErrorTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(CommandLineErrorTest, GivesAOneLineError) {
    auto result = ParseCommandLine(GetParam().arguments);
    EXPECT_EQ(result.error, GetParam().error);
    // Also holds the expected texts of the table to one line.
    EXPECT_EQ(result.error.find('\n'), std::string::npos);
}

// The values fail for different reasons: "12x" starts as a number but has a tail, "10x10" is well
// formed but below the smallest size, and "-3" is read as the value of --frames although it begins
// with a dash. In the last case each option stands alone without a value and only the pair is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Errors, CommandLineErrorTest,
    ::testing::Values(
        BadCase{{"--bogus"}, "unknown option --bogus (try --help)"},
        BadCase{{"--frames"}, "option --frames needs a value"},
        BadCase{{"--frames", "-3"},
                "bad value '-3' for --frames: expected a whole number of frames"},
        BadCase{{"--frames", "12x"},
                "bad value '12x' for --frames: expected a whole number of frames"},
        BadCase{
            {"--seed", "-1"},
            "bad value '-1' for --seed: expected a whole number from 0 to 18446744073709551615"},
        BadCase{{"--window", "10x10"},
                "bad value '10x10' for --window: expected a size like 1280x720 (160x120 at least)"},
        BadCase{
            {"--log-level", "loud"},
            "bad value 'loud' for --log-level: expected one of debug, info, warning, error, off"},
        BadCase{{"--headless=yes"}, "option --headless takes no value"},
        BadCase{{"--player", ""}, "bad value '' for --player: the player name is empty"},
        BadCase{{"--showcase", "--gallery"}, "--showcase and --gallery cannot be used together"}));

TEST(CommandLineTest, BadDateNamesTheProblem) {
    auto result = ParseCommandLine({"--now", "2026-13-01"});
    EXPECT_FALSE(result.ok());
    // Only the start is compared, so the reason given after the colon can be reworded without
    // breaking this test.
    EXPECT_TRUE(result.error.starts_with("bad value '2026-13-01' for --now: ")) << result.error;
}

}  // namespace
