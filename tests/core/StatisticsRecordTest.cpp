// A variant's statistics: what each ending adds, and the stored text read back, kept or refused.
#include <gtest/gtest.h>

#include "core/StatisticsRecord.h"

namespace {

using Outcome = StatisticsRecord::Outcome;

// Checks how a StatisticsRecord counts and how it survives being stored as text. Each AddCase
// feeds its endings in order into an empty record, compares the result with one built by Counts,
// then sends it through ToText and FromText. The other tests mostly start from hand-written JSON:
// unreadable text gives nullopt, contradictory counts are corrected with warnings, and unknown
// members outlive a further Add.
struct Ending {
    Outcome outcome;
    int64_t value;
    bool legal;
    int64_t hints;
};

// The order of the endings matters, since a loss or an abandoned game resets the streak. One
// lowerIsBetter holds for the whole case, as a variant ranks its results one way.
struct AddCase {
    const char* name;
    bool lowerIsBetter;
    std::vector<Ending> endings;
    StatisticsRecord expected;
};

// All the arguments but best are plain int64_t, so two swapped numbers still compile; keep to the
// order of the parameters when adding a case.
StatisticsRecord Counts(int64_t played, int64_t won, int64_t lost, int64_t abandoned,
                        int64_t scored, int64_t total, std::optional<int64_t> best, int64_t streak,
                        int64_t bestStreak, int64_t hints) {
    StatisticsRecord r;
    r.played = played;
    r.won = won;
    r.lost = lost;
    r.abandoned = abandoned;
    r.scored = scored;
    r.total = total;
    r.best = best;
    r.streak = streak;
    r.bestStreak = bestStreak;
    r.hints = hints;
    return r;
}

class StatisticsAdd : public ::testing::TestWithParam<AddCase> {};

TEST_P(StatisticsAdd, CountsEveryEnding) {
    StatisticsRecord record;
    for (const Ending& e : GetParam().endings) {
        record.Add(e.outcome, e.value, e.legal, GetParam().lowerIsBetter, e.hints);
    }
    EXPECT_EQ(record, GetParam().expected);
    // What was counted reads back the same after a restart.
    EXPECT_EQ(StatisticsRecord::FromText(record.ToText()), record);
}

// In the loss case the streak runs 1, 2, 0, 1 while bestStreak stays 2, the total is 20000 + 21000
// + 25000 = 66000, and the two hints of the lost game still count. The unrecordable win raises won
// and the streak, but leaves scored and total at 0 and best absent.
INSTANTIATE_TEST_SUITE_P(
    Endings, StatisticsAdd,
    ::testing::Values(AddCase{"PointsKeepTheHighestScore",
                              false,
                              {{Outcome::won, 1200, true, 0}, {Outcome::won, 3000, true, 1}},
                              Counts(2, 2, 0, 0, 2, 4200, 3000, 2, 2, 1)},
                      AddCase{"TimesKeepTheShortest",
                              true,
                              {{Outcome::won, 65000, true, 0}, {Outcome::won, 61000, true, 0}},
                              Counts(2, 2, 0, 0, 2, 126000, 61000, 2, 2, 0)},
                      AddCase{"LossEndsTheStreakButKeepsTheBest",
                              true,
                              {{Outcome::won, 20000, true, 0},
                               {Outcome::won, 21000, true, 0},
                               {Outcome::lost, 0, false, 2},
                               {Outcome::won, 25000, true, 0}},
                              Counts(4, 3, 1, 0, 3, 66000, 20000, 1, 2, 2)},
                      AddCase{"AbandonedCountsAsPlayedAndEndsTheStreak",
                              false,
                              {{Outcome::won, 500, true, 0}, {Outcome::abandoned, 0, false, 3}},
                              Counts(2, 1, 0, 1, 1, 500, 500, 0, 1, 3)},
                      AddCase{"UnrecordableWinCountsButScoresNothing",
                              false,
                              {{Outcome::won, -50, false, 0}},
                              Counts(1, 1, 0, 0, 0, 0, std::nullopt, 1, 1, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StatisticsRecordTest, AverageRoundsToTheNearestAndIsAbsentBeforeAWin) {
    StatisticsRecord record;
    EXPECT_EQ(record.Average(), std::nullopt);
    record.Add(Outcome::won, 1000, true, true, 0);
    record.Add(Outcome::won, 1001, true, true, 0);
    // The mean is 2001 / 2 = 1000.5, which rounds up to 1001; plain integer division would give
    // 1000.
    EXPECT_EQ(record.Average(), 1001);
}

struct UnreadableCase {
    const char* name;
    const char* text;
};

class UnreadableStatistics : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableStatistics, AreRefused) {
    EXPECT_EQ(StatisticsRecord::FromText(GetParam().text), std::nullopt);
}

// One member of the wrong type refuses the whole text: a quoted "3" or a fractional best is not
// read as zero or skipped.
INSTANTIATE_TEST_SUITE_P(
    Texts, UnreadableStatistics,
    ::testing::Values(UnreadableCase{"Empty", ""}, UnreadableCase{"NotJson", "played=3"},
                      UnreadableCase{"NotAnObject", "[1,2]"},
                      UnreadableCase{"NoVersion", R"({"played":3})"},
                      UnreadableCase{"CountOfTheWrongType", R"({"version":1,"won":"3"})"},
                      UnreadableCase{"BestOfTheWrongType", R"({"version":1,"best":1.5})"}),
    [](const auto& info) { return std::string(info.param.name); });

// The corrections build on each other: lost goes from -2 to 0, played rises from 1 to won + lost =
// 3, scored drops from 5 to the 3 wins, and bestStreak rises from 1 to the running streak of 4.
TEST(StatisticsRecordTest, ImpossibleCountsReadAsTheNearestPossibleWithWarnings) {
    std::vector<std::string> warnings;
    auto record = StatisticsRecord::FromText(
        R"({"version":1,"played":1,"won":3,"lost":-2,"scored":5,"streak":4,"bestStreak":1})",
        &warnings);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->lost, 0);
    EXPECT_EQ(record->played, 3);
    EXPECT_EQ(record->scored, 3);
    EXPECT_EQ(record->bestStreak, 4);
    // Four counts change but three warnings are expected, so the warnings do not number the
    // corrected fields.
    EXPECT_EQ(warnings.size(), 3u);
}

TEST(StatisticsRecordTest, ALaterVersionsMembersAreWrittenBackUntouched) {
    auto record = StatisticsRecord::FromText(
        R"({"version":2,"played":4,"won":4,"perfectGames":2,"history":[1,2]})");
    ASSERT_TRUE(record);
    // Counting a loss between reading and writing shows that Add leaves the unknown members alone;
    // played goes from 4 to 5.
    record->Add(Outcome::lost, 0, false, false, 0);
    auto again = StatisticsRecord::FromText(record->ToText());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->played, 5);
    // This compares exact text: compact, with the keys in alphabetical order, although the input
    // had perfectGames first.
    EXPECT_EQ(again->unknownMembers, R"({"history":[1,2],"perfectGames":2})");
}

}  // namespace
