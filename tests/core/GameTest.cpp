// The shared game: current game, class registry, rewards, score comparison, first-play rule.
#include <gtest/gtest.h>

#include "core/Game.h"
#include "core/GameClassRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "ui/UIManager.h"

namespace {

// A mode with fixed answers, registered under its own name for these tests only.
class ProbeGame : public Game {
public:
    int MinCoins() const override { return 75; }
    int MaxCoins() const override { return 150; }
    // Equal bounds leave nothing between minimum and exclusive maximum, which is the edge case the
    // reward test checks: the answer has to be 4.
    int MinFragments() const override { return 4; }
    int MaxFragments() const override { return 4; }
    void CheckGameStatus() override {}
    SetScoreResult SetScore(int64_t) override { return {}; }
    // Zero is legal and negatives are not, so the comparison cases use -1 and -2 for scores that
    // do not count.
    bool IsScoreLegal(int64_t value) const override { return value >= 0; }
    void LoadHiScore() override {}
};

// The class registry outlives a single test, so the probe name is added and removed around each
// one.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameClassRegistry::Register("ProbeGame", [] { return Game::Create<ProbeGame>(); });
    }
    void TearDown() override { GameClassRegistry::Unregister("ProbeGame"); }
    std::shared_ptr<GameType> ProbeType(const std::string& mode = "Standard") {
        auto type = GameType::Load(mode);
        // This changes the shared record of the mode, so whoever else holds that record sees the
        // probe class name too.
        type->gameClassName = "ProbeGame";
        return type;
    }
};

TEST_F(GameTest, UnregisteredClassIsLoggedAndMakesNoGame) {
    ScopedLogCapture log;
    auto type = GameType::Load("Standard");
    // A name no class registers: the built-in classes stay registered for the other tests.
    type->gameClassName = "CheckersGame";
    EXPECT_EQ(type->CreateGameInstance(), nullptr);
    EXPECT_EQ(log->Messages(LogLevel::Error),
              (std::vector<std::string>{"Unknown game class CheckersGame"}));
    EXPECT_EQ(Game::current(), nullptr);
    // The field is empty in a freshly loaded Standard record, so CreateGameInstance fills in this
    // default even when the class lookup fails.
    EXPECT_EQ(type->gameBlockPrefab, "GameBlockPrefab");
}

TEST_F(GameTest, NewGameBecomesCurrentAndDisposeClearsIt) {
    auto first = ProbeType()->CreateGameInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Game::current(), first);
    // Creating a game is enough to take over as current; the first one need not be disposed
    // beforehand.
    auto second = ProbeType()->CreateGameInstance();
    EXPECT_EQ(Game::current(), second);
    first->Dispose();
    EXPECT_EQ(Game::current(), second) << "disposing a game that is not current leaves current";
    second->Dispose();
    EXPECT_EQ(Game::current(), nullptr);
}

TEST_F(GameTest, CoinRewardStaysBelowItsExclusiveMaximum) {
    auto game = ProbeType()->CreateGameInstance();
    // Both start values lie outside the possible range, so the first draw replaces them. There are
    // 75 possible amounts, 75 to 149; with even draws, the chance that 2000 of them miss one given
    // end is about 2 in 10^12.
    int lowest = 1000, highest = 0;
    for (int i = 0; i < 2000; ++i) {
        int coins = game->GetCoinsRewardAmount();
        lowest = std::min(lowest, coins);
        highest = std::max(highest, coins);
    }
    EXPECT_EQ(lowest, 75);
    EXPECT_EQ(highest, 149);
    EXPECT_EQ(game->GetFragmentsRewardAmount(), 4) << "equal bounds give that bound";
}

// An expected 1 means the new value is better, -1 that the current one is, and 0 that neither
// wins.
struct CompareCase {
    const char* name;
    const char* mode;
    int64_t current;
    int64_t next;
    int expected;
};

// GameTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class CompareScores : public GameTest, public ::testing::WithParamInterface<CompareCase> {};

TEST_P(CompareScores, AnswersWhetherTheNewValueIsBetter) {
    auto game = ProbeType(GetParam().mode)->CreateGameInstance();
    // CreateGame is not called here, so the type is set by hand. The mode decides the direction of
    // the comparison.
    game->gameType = GameType::Load(GetParam().mode);
    EXPECT_EQ(game->CompareScores(GetParam().current, GetParam().next), GetParam().expected);
}

// Legality is settled before size: going from -1 to 0 gives 1 because only the new score is legal.
// Between two legal values, 100 to 200 wins in Standard, whereas in LimitedTime 5000 to 4000 wins
// because the shorter time is better.
INSTANTIATE_TEST_SUITE_P(
    PointsAndTimes, CompareScores,
    ::testing::Values(CompareCase{"BothIllegal", "Standard", -1, -2, 0},
                      CompareCase{"OnlyNewLegal", "Standard", -1, 0, 1},
                      CompareCase{"OnlyCurrentLegal", "Standard", 0, -1, -1},
                      CompareCase{"MorePointsBetter", "Standard", 100, 200, 1},
                      CompareCase{"FewerPointsWorse", "Standard", 200, 100, -1},
                      CompareCase{"EqualPoints", "Standard", 100, 100, 0},
                      CompareCase{"ShorterTimeBetter", "LimitedTime", 5000, 4000, 1},
                      CompareCase{"LongerTimeWorse", "LimitedTime", 4000, 5000, -1},
                      CompareCase{"TimedBothIllegal", "LimitedTime", -1, -1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct ChestCase {
    const char* name;
    GameType::TreasureChestFrequency frequency;
    float chance;
};

class ChestFrequency : public GameTest, public ::testing::WithParamInterface<ChestCase> {};

TEST_P(ChestFrequency, UsesTheBuiltInChances) {
    auto game = ProbeType()->CreateGameInstance();
    // A blank record replaces the loaded one, so setting the frequency does not alter the shared
    // Standard record.
    game->gameType = std::make_shared<GameType>();
    game->gameType->treasureChestFrequency = GetParam().frequency;
    EXPECT_FLOAT_EQ(game->GetTreasureChestFrequency(), GetParam().chance);
}

INSTANTIATE_TEST_SUITE_P(
    Grades, ChestFrequency,
    ::testing::Values(ChestCase{"High", GameType::TreasureChestFrequency::high, 1.0f},
                      ChestCase{"Medium", GameType::TreasureChestFrequency::medium, 0.6f},
                      ChestCase{"Low", GameType::TreasureChestFrequency::low, 0.25f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameTest, SetScoreResultDerivesRecords) {
    Game::SetScoreResult none;
    EXPECT_FALSE(none.isHighScore());
    EXPECT_FALSE(none.isBestTime());
    // The two pairs improve in opposite directions: 100 to 120 is a high score because it rises,
    // 5000 to 4000 a best time because it falls.
    Game::SetScoreResult beaten{true, 100, 120, 5000, 4000};
    EXPECT_TRUE(beaten.isHighScore());
    EXPECT_TRUE(beaten.isBestTime());
}

// The key is the preference entry that marks a mode as played. It is spelled with spaces, unlike
// the asset name, as in "Picture Search" for PictureSearch.
struct FirstPlayCase {
    const char* mode;
    const char* key;
};

class FirstPlay : public GameTest, public ::testing::WithParamInterface<FirstPlayCase> {};

TEST_P(FirstPlay, FirstGameOfAModeAsksForInstructionsOnce) {
    auto type = ProbeType(GetParam().mode);
    int created = 0;
    Game::GameCreated.Subscribe([&](Game&) { ++created; });
    // Set to true first, so the check below proves that starting a game clears it.
    Game::LastGameWon = true;
    auto game = type->CreateGameInstance();
    game->CreateGame(type);
    EXPECT_FALSE(Game::LastGameWon);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(UIManager::state(), UIManager::State::instructions);
    EXPECT_EQ(PlayerPrefs::GetString(GetParam().key), "Played");

    // The mode is now marked as played, so the same call goes straight into play instead of
    // showing the instructions.
    game->CreateGame(type);
    EXPECT_EQ(UIManager::state(), UIManager::State::gameInProgress);
    // Leaving the in-game state first makes the next check depend on RestartGame and not on the
    // state left by CreateGame.
    UIManager::SetState(UIManager::State::mainMenu);
    game->RestartGame();
    EXPECT_EQ(UIManager::state(), UIManager::State::gameInProgress);
}

// Test names come from the mode and not the key, because GoogleTest does not accept spaces in
// them.
INSTANTIATE_TEST_SUITE_P(EveryMode, FirstPlay,
                         ::testing::Values(FirstPlayCase{"PictureSearch", "Picture Search"},
                                           FirstPlayCase{"CubeBuilder", "Cube Builder"},
                                           FirstPlayCase{"MatchIt", "Match It"},
                                           FirstPlayCase{"SpeedCube", "Speed Cube"},
                                           FirstPlayCase{"LimitedTime", "Limited Time"},
                                           FirstPlayCase{"Standard", "Standard"},
                                           FirstPlayCase{"Giant", "Giant"}),
                         [](const auto& info) { return std::string(info.param.mode); });

TEST_F(GameTest, ResetAllDisposesTheCurrentGame) {
    auto game = ProbeType()->CreateGameInstance();
    Game::LastGameWon = true;
    // The test still holds the game, so current becomes null through the reset and not because the
    // object was destroyed.
    Engine::ResetAll();
    EXPECT_EQ(Game::current(), nullptr);
    EXPECT_FALSE(Game::LastGameWon);
}

}  // namespace
