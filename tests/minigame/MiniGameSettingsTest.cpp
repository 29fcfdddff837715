// The mini-game's settings record, its game-over reward and the difficulty clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "minigame/DifficultyClock.h"
#include "minigame/MiniGameSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"

namespace {

using Brisko::MiniGame::DifficultyClock;
using Brisko::MiniGame::MiniGameSettings;

// One call steps the engine by n frames, and 60 frames make one second of engine time: the clock
// tests below count on that when they treat 300 frames as 5 s.
void Frames(int n) {
    for (int i = 0; i < n; ++i) {
        Engine::RunFrame(Engine::kHeadlessFrameSeconds);
    }
}

TEST(MiniGameSettingsTest, TheShippedRecordReadsCleanly) {
    // The capture opens before the record is fetched, so that a warning raised while reading it
    // lands here.
    ScopedLogCapture capture;
    const MiniGameSettings& s = MiniGameSettings::Instance();
    EXPECT_EQ(s.gameName, "Starbreaker");
    EXPECT_EQ(s.leaderboardID, "CgkI8vLu2qQLEAIQLQ");
    EXPECT_EQ(s.difficultyDuration, 600);
    EXPECT_EQ(s.readyCountDown, 5);
    ASSERT_FALSE(s.objectsToDisable.empty());
    EXPECT_TRUE(capture->Messages(LogLevel::Warning).empty());
    EXPECT_TRUE(capture->Messages(LogLevel::Error).empty());
    // Comparing addresses shows that a second call hands back the same object, not a fresh read.
    EXPECT_EQ(&s, &MiniGameSettings::Instance());
}

TEST(MiniGameSettingsTest, ARecordMissingValuesIsLoggedAndKeepsTheDefaults) {
    auto dir = std::filesystem::temp_directory_path() / "lustrane-minigame-settings";
    std::filesystem::create_directories(dir / "resources");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Read opens it.
    std::ofstream(dir / "resources" / "Sparse Settings.json")
        << R"({"gameName": "X", "difficultyDuration": -3, "speling": 1})";
    Resources::SetRoots({dir});
    ScopedLogCapture capture;
    MiniGameSettings s = MiniGameSettings::Read("Sparse Settings");
    EXPECT_EQ(s.gameName, "X");
    // The file's -3 is refused and the default stays; readyCountDown is absent from the file and
    // keeps its default as well.
    EXPECT_EQ(s.difficultyDuration, 600);
    EXPECT_EQ(s.readyCountDown, 5);
    // Starting from -1 proves that GetBonusReward writes both outputs, since an untouched variable
    // could not end up as 0.
    int coins = -1;
    int fragments = -1;
    s.GetBonusReward(1, coins, fragments);  // no ranges: nothing, but no fault
    EXPECT_EQ(coins, 0);
    EXPECT_EQ(fragments, 0);
    // Joining the messages leaves their order, level and grouping open; only the names they
    // mention are checked.
    std::string log;
    for (const LogEntry& e : capture->Entries()) {
        log += e.message + "\n";
    }
    // Three kinds of fault must be named: missing values (leaderboardID, bonusReward), a value out
    // of range (difficultyDuration) and an unknown key (speling).
    EXPECT_NE(log.find("leaderboardID"), std::string::npos);
    EXPECT_NE(log.find("bonusReward"), std::string::npos);
    EXPECT_NE(log.find("difficultyDuration"), std::string::npos);
    EXPECT_NE(log.find("speling"), std::string::npos);
    std::filesystem::remove_all(dir);
}

// t is the share of the clock played, from 0 to 1. The bounds are inclusive whole numbers with
// fractions dropped: 29 × 1.2 = 34.8 gives 34, and 1.7 × 1.2 = 2.04 gives 2.
struct RewardCase {
    const char* name;
    float t;
    int coinsMin, coinsMax, fragmentsMin, fragmentsMax;
};

class RewardTest : public ::testing::TestWithParam<RewardCase> {};

TEST_P(RewardTest, TheRewardFollowsTheShareOfTheClockPlayed) {
    const RewardCase& c = GetParam();
    MiniGameSettings s;
    s.bonusReward = {{20, 200}, {1, 15}};
    // The reward has a random factor, so each case is tried with 200 fixed seeds; a failure prints
    // its seed and can be repeated.
    for (uint64_t seed = 0; seed < 200; ++seed) {
        Random::InitState(seed);
        int coins = 0;
        int fragments = 0;
        s.GetBonusReward(c.t, coins, fragments);
        ASSERT_GE(coins, c.coinsMin) << seed;
        ASSERT_LE(coins, c.coinsMax) << seed;
        ASSERT_GE(fragments, c.fragmentsMin) << seed;
        ASSERT_LE(fragments, c.fragmentsMax) << seed;
    }
}

// 3 s of a 600 s clock is 0.005: the flat 5 coins. At 5 % the ranges apply (coins 29 × 0.8..1.2,
// fragments 1.7 × 0.8..1.2); at the end 200 and 15 times the factor.
INSTANTIATE_TEST_SUITE_P(MiniGame, RewardTest,
                         ::testing::Values(RewardCase{"ThreeSeconds", 3.0f / 600, 5, 5, 0, 0},
                                           RewardCase{"JustBeforeFivePercent", 0.0499f, 5, 5, 0, 0},
                                           RewardCase{"AtFivePercent", 0.05f, 23, 34, 1, 2},
                                           RewardCase{"WholeClock", 1, 160, 240, 12, 18}),
                         [](const auto& info) { return std::string(info.param.name); });

// The multiplier is 0.75 + 1.5 × the share played: 0.75 at the start, 1.5 halfway, 2.25 at the
// end. The argument 10 is the clock's full length in seconds. After 15 s the share stays at 1, so
// the multiplier stops growing.
TEST(DifficultyClockTest, TheSpeedMultiplierRunsFromItsStartToItsEnd) {
    DifficultyClock clock;
    clock.Reset();
    EXPECT_FLOAT_EQ(clock.NormalisedTimePlayed(10), 0);
    EXPECT_FLOAT_EQ(clock.SpeedDifficultyMultiplier(10), 0.75f);
    Frames(300);  // 5 s
    EXPECT_NEAR(clock.NormalisedTimePlayed(10), 0.5f, 1e-4);
    EXPECT_NEAR(clock.SpeedDifficultyMultiplier(10), 1.5f, 1e-4);
    Frames(600);  // past the end
    EXPECT_FLOAT_EQ(clock.NormalisedTimePlayed(10), 1);
    EXPECT_FLOAT_EQ(clock.SpeedDifficultyMultiplier(10), 2.25f);
}

TEST(DifficultyClockTest, AHeldClockStandsStillAndResumesFromTheSamePoint) {
    DifficultyClock clock;
    clock.Reset();
    Frames(120);
    float before = clock.TimePlayed();
    for (int i = 0; i < 600; ++i) {  // ten seconds on the game-over menu
        Engine::RunFrame(Engine::kHeadlessFrameSeconds);
        // Hold cancels only the frame just run, so it has to be called after every frame that
        // should not count. The 60 frames run later without it add their full second.
        clock.Hold();
    }
    EXPECT_NEAR(clock.TimePlayed(), before, 1e-4);
    Frames(60);
    EXPECT_NEAR(clock.TimePlayed(), before + 1, 1e-4);
}

}  // namespace
