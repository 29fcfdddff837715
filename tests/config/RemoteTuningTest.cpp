// A fresh remote answer retunes the game: chest chances, discovery modifier, time-limit step.
#include <gtest/gtest.h>

#include "config/RemoteConfigManager.h"
#include "core/Game.h"
#include "core/GameClassRegistry.h"
#include "core/GameType.h"

namespace {

// Shows that a remote answer reaches the game rules. The fixture registers a game class with stub
// overrides, so the inherited Game code can be tested alone, then delivers one Remote answer
// before each test. The tests read the tuned values through Game and GameType, not through the
// settings object.
class TunedGame : public Game {
public:
    int MinCoins() const override { return 0; }
    int MaxCoins() const override { return 0; }
    int MinFragments() const override { return 0; }
    int MaxFragments() const override { return 0; }
    void CheckGameStatus() override {}
    SetScoreResult SetScore(int64_t) override { return {}; }
    bool IsScoreLegal(int64_t) const override { return true; }
    void LoadHiScore() override {}
};

class RemoteTuningTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameClassRegistry::Register("TunedGame", [] { return Game::Create<TunedGame>(); });
        RemoteConfigManager::Init();
        // The origin must be Remote, as other origins would leave the defaults in force.
        RemoteConfigManager::FetchCompleted(ConfigOrigin::Remote, R"({
            "DefaultDiscoveryTypeModifier": 70,
            "TreasureChestHighFrequency": 0.9,
            "TreasureChestMedFrequency": 0.5,
            "TreasureChestLowFrequency": 0.1,
            "TimeGameTimeLimitReductionAmount": 10
        })");
    }
    // Removes the name again so that the registration does not outlast the test.
    void TearDown() override { GameClassRegistry::Unregister("TunedGame"); }
};

TEST_F(RemoteTuningTest, GamesReadTheRemoteChancesAndModifier) {
    auto type = GameType::Load("Standard");
    // Redirects the loaded type to the class registered in SetUp.
    type->gameClassName = "TunedGame";
    auto game = type->CreateGameInstance();
    ASSERT_NE(game, nullptr);
    game->gameType = std::make_shared<GameType>();
    EXPECT_EQ(game->defaultDiscoveryTypeModifier(), 70);
    const std::pair<GameType::TreasureChestFrequency, float> chances[] = {
        {GameType::TreasureChestFrequency::high, 0.9f},
        {GameType::TreasureChestFrequency::medium, 0.5f},
        {GameType::TreasureChestFrequency::low, 0.1f},
    };
    for (const auto& [frequency, chance] : chances) {
        // One game serves all three levels, so the chance is looked up on each call.
        game->gameType->treasureChestFrequency = frequency;
        EXPECT_FLOAT_EQ(game->GetTreasureChestFrequency(), chance);
    }
}

TEST_F(RemoteTuningTest, TheVariableLimitMovesByTheRemoteStep) {
    auto type = GameType::Load("LimitedTime");
    ASSERT_NE(type, nullptr);
    type->isFixed = false;
    type->AmendTimeLimit(true);
    // 810000 ms is 15 minutes (900000) less 10%; the default step of 5 would give 855000.
    EXPECT_EQ(type->GetTimeLimitValue(), 810000);
    type->AmendTimeLimit(false);
    // The step applies to the current limit: 810000 plus 10% is 891000, not the original 900000.
    EXPECT_EQ(type->GetTimeLimitValue(), 891000);
}

}  // namespace
