// Leaderboard facade: time texts, display names, and posting while signed out.
#include "services/GPGScoreManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "core/GameType.h"
#include "platform/engine/GameObject.h"
#include "services/GPGManager.h"

using Brisko::GPG::GPGManager;
using Brisko::GPG::GPGScoreManager;
using Brisko::GPG::LeaderboardScoreData;
using namespace std::chrono_literals;

namespace {

// Calls the static leaderboard functions directly and checks their results in the same frame. The
// table of times feeds one parameterised test, which turns each row's choice of visible parts into
// two flags on a mode, or into no mode. The score tests pass a callback that writes to a local
// variable and read it in the following statements. They pin down the signed-out rule that a post
// or a score query is answered before the call returns, while the silent report stays silent.
enum class Shown { Both, MinutesOnly, MillisecondsOnly, Neither, NoMode };

struct TimeCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    std::chrono::milliseconds span;
    Shown shown;
    const char* prePend;
    const char* text;
};

// In the first row 65007 ms splits into 1 minute, 5 seconds and 7 milliseconds, padded to two, two
// and three digits. Hiding a part also drops its colon, and the seconds remain in every row.
const TimeCase kTimes[] = {
    {"MinuteSecondsMillis", 65007ms, Shown::Both, "", "01:05:007"},
    {"QuarterSecond", 189250ms, Shown::Both, "", "03:09:250"},
    {"UnderTenSeconds", 9005ms, Shown::Both, "", "00:09:005"},
    {"NeitherShown", 9005ms, Shown::Neither, "", "09"},
    {"MinutesOnly", 65007ms, Shown::MinutesOnly, "", "01:05"},
    {"MillisecondsOnly", 65007ms, Shown::MillisecondsOnly, "", "05:007"},
    {"NoModeShowsBoth", 0ms, Shown::NoMode, "", "00:00:000"},
    {"TenMinutes", 600000ms, Shown::Both, "", "10:00:000"},
    {"LastMillisecondOfTheHour", 3599999ms, Shown::Both, "", "59:59:999"},
    // An hour or more keeps counting minutes rather than dropping the hours.
    {"AnHourAndAMinute", 3660000ms, Shown::Both, "", "61:00:000"},
    {"TwoHours", 7200000ms, Shown::MinutesOnly, "", "120:00"},
    {"WithPrefix", 30000ms, Shown::Both, "Time: ", "Time: 00:30:000"},
};

class ScoreBuilderContents : public ::testing::TestWithParam<TimeCase> {};

TEST_P(ScoreBuilderContents, FormatsTheTime) {
    const TimeCase& c = GetParam();
    GameType type;
    type.showMinutes = c.shown == Shown::Both || c.shown == Shown::MinutesOnly;
    type.showMilliseconds = c.shown == Shown::Both || c.shown == Shown::MillisecondsOnly;
    // Starts with text in it to show that the call replaces the contents and does not append to
    // them.
    std::string builder = "old contents";
    GPGScoreManager::SetScoreBuilderContents(builder, c.span,
                                             c.shown == Shown::NoMode ? nullptr : &type, c.prePend);
    EXPECT_EQ(builder, c.text);
}

INSTANTIATE_TEST_SUITE_P(Times, ScoreBuilderContents, ::testing::ValuesIn(kTimes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GPGScoreManagerTest, TitleCaseOfIdentifierConstants) {
    const std::pair<const char*, const char*> cases[] = {
        {"leaderboard_match_it_sphere", "Match It Sphere"},
        {"leaderboard_starbreaker", "Starbreaker"},
        {"leaderboard_picture_search_sphere_fixed_rotation",
         "Picture Search Sphere Fixed Rotation"},
        {"leaderboard_", ""},
        {"short", ""},
    };
    for (const auto& [constant, name] : cases) {
        // The 12 is the length of "leaderboard_", which is cut off before the underscores become
        // spaces. A constant of 12 characters or fewer, such as "short", gives an empty name.
        EXPECT_EQ(GPGScoreManager::ReplaceToTitleCase(constant, '_', 12), name) << constant;
    }
}

TEST(GPGScoreManagerTest, PostingSignedOutWithoutAManagerReportsFalseAtOnce) {
    // Left empty so that a callback that never ran differs from one that reported false.
    std::optional<bool> posted;
    GPGScoreManager::PostScore("board", 1200, [&](bool ok) { posted = ok; });
    EXPECT_EQ(posted, false);
    GPGScoreManager::PostScore("board", 1200);  // an absent call-back is allowed
}

TEST(GPGScoreManagerTest, PostingSignedOutAsksTheManagerAndReportsFalse) {
    GameObject::Create("GPG").AddComponent<GPGManager>();
    ASSERT_TRUE(GPGManager::Instance);
    ASSERT_FALSE(GPGManager::IsAuthenticated());
    int calls = 0;
    std::optional<bool> posted;
    // Asking twice shows that a later post is answered too, with one callback for each post.
    for (int i = 0; i < 2; ++i) {
        GPGScoreManager::PostScore("board", 1200, [&](bool ok) {
            ++calls;
            posted = ok;
        });
    }
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(posted, false);
}

TEST(GPGScoreManagerTest, SignedOutHighScoreAnswersAtOnceWithoutAScore) {
    std::optional<LeaderboardScoreData> answer;
    GPGScoreManager::GetGPGHighScore("board", [&](const LeaderboardScoreData& d) { answer = d; });
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->leaderboardID, "board");
    // No score is an empty optional, which callers can tell from a real score of zero.
    EXPECT_FALSE(answer->playerScore.has_value());
}

TEST(GPGScoreManagerTest, SilentTimeReportDoesNothingSignedOut) {
    bool called = false;
    // Unlike PostScore, this call does not report false when signed out: its callback is not run
    // at all.
    GPGScoreManager::ReportTimeSilently(12.5, "board", [&](bool) { called = true; });
    EXPECT_FALSE(called);
}

}  // namespace
