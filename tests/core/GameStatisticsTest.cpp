// The statistics service: which endings of a run count, once, under the variant's own key.
#include <gtest/gtest.h>

#include "core/Game.h"
#include "core/GameStatistics.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "ui/UIManager.h"

namespace {

// Plays scripted sequences of run events against the statistics service and compares the stored
// totals. Starts and abandonments are direct calls, while wins and losses reach the service only
// through UIManager::StateChanged, so Init has to come before the steps. A run is counted when it
// ends, and a second ending of the same run adds nothing. The hint count stays on the game object
// and has to be up to date at the moment the run ends.
class ProbeGame : public Game {
public:
    int MinCoins() const override { return 1; }
    int MaxCoins() const override { return 2; }
    int MinFragments() const override { return 1; }
    int MaxFragments() const override { return 2; }
    void CheckGameStatus() override {}
    SetScoreResult SetScore(int64_t) override { return {}; }
    bool IsScoreLegal(int64_t value) const override { return value > 0; }
    void LoadHiScore() override {}
};

// Both restart and startOther end a run that is still open, and it then counts as abandoned.
enum class Step { start, restart, won, lost, quit, startOther };

struct RunCase {
    const char* name;
    std::vector<Step> steps;
    int64_t played, won, lost, abandoned, hints;
};

class GameStatisticsRuns : public ::testing::TestWithParam<RunCase> {
protected:
    void SetUp() override { GameStatistics::Init(); }

    std::shared_ptr<Game> NewGame(bool sphere) {
        auto game = Game::Create<ProbeGame>();
        game->gameType = GameType::Load("Standard");
        // Load hands out one shared record per mode, so making the second game a sphere also
        // changes the type the first game points to. ReplacedByAnotherGame still expects the first
        // run under the cube key, so that key has to be settled when the run starts.
        game->gameType->isSphere = sphere;
        game->gameType->isFixed = false;
        return game;
    }
};

TEST_P(GameStatisticsRuns, CountEachRunOnceAtItsEnd) {
    std::shared_ptr<Game> game = NewGame(false);
    std::shared_ptr<Game> other;
    for (Step step : GetParam().steps) {
        switch (step) {
            case Step::start:
                GameStatistics::GameStarted(*game);
                break;
            case Step::restart:
                // The hint is added before GameStarted because that call closes the unfinished run
                // and takes its hints. The reset afterwards lets the new run begin at zero.
                game->hintsUsed += 1;
                GameStatistics::GameStarted(*game);
                game->hintsUsed = 0;
                break;
            case Step::won:
                game->hintsUsed += 2;
                UIManager::StateChanged.Raise(UIManager::State::pointsGameWon);
                break;
            case Step::lost:
                UIManager::StateChanged.Raise(UIManager::State::gameLost);
                break;
            case Step::quit:
                GameStatistics::GameAbandoned(*game);
                break;
            case Step::startOther:
                // Another shape's game replaces this one: it counts under the other key.
                game->hintsUsed += 4;
                other = NewGame(true);
                GameStatistics::GameStarted(*other);
                break;
        }
    }
    StatisticsRecord cube = GameStatistics::Load(*GameType::Load("Standard"), false, false);
    EXPECT_EQ(cube.played, GetParam().played);
    EXPECT_EQ(cube.won, GetParam().won);
    EXPECT_EQ(cube.lost, GetParam().lost);
    EXPECT_EQ(cube.abandoned, GetParam().abandoned);
    EXPECT_EQ(cube.hints, GetParam().hints);
    EXPECT_EQ(GameStatistics::Load(*GameType::Load("Standard"), true, false).played, 0)
        << "the sphere's run has not ended";
}

using S = Step;
// The numbers are played, won, lost, abandoned and hints, and in each row played equals won plus
// lost plus abandoned. In WonThenPlayedAgainAndLost the win records 2 hints, the one added by the
// restart falls after that ending and is not counted, and the lost run adds 0, so the total stays
// 2. NeverStarted raises the counter too, but with no open run nothing is stored.
INSTANTIATE_TEST_SUITE_P(
    Runs, GameStatisticsRuns,
    ::testing::Values(
        RunCase{"Won", {S::start, S::won}, 1, 1, 0, 0, 2},
        RunCase{"Lost", {S::start, S::lost}, 1, 0, 1, 0, 0},
        RunCase{"QuitUnfinished", {S::start, S::quit}, 1, 0, 0, 1, 0},
        RunCase{"RestartedUnfinished", {S::start, S::restart}, 1, 0, 0, 1, 1},
        RunCase{"WonThenQuitFromTheChoices", {S::start, S::won, S::quit}, 1, 1, 0, 0, 2},
        RunCase{"WonScreenShownTwice", {S::start, S::won, S::won}, 1, 1, 0, 0, 2},
        RunCase{
            "WonThenPlayedAgainAndLost", {S::start, S::won, S::restart, S::lost}, 2, 1, 1, 0, 2},
        RunCase{"ReplacedByAnotherGame", {S::start, S::startOther}, 1, 0, 0, 1, 4},
        RunCase{"NeverStarted", {S::won, S::quit}, 0, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameStatisticsTest, AnUnreadableRecordIsKeptAsideBeforeCountingStartsAgain) {
    GameStatistics::Init();
    // The key has to agree with the mode, shape and rotation set on the game below, or the damaged
    // text would never be read.
    PlayerPrefs::SetString("Statistics_Standard_Cube_Free", "{broken");
    auto game = Game::Create<ProbeGame>();
    game->gameType = GameType::Load("Standard");
    game->gameType->isSphere = false;
    game->gameType->isFixed = false;
    ScopedLogCapture log;
    // Reading alone yields an empty record and the first warning. The second warning belongs to
    // the run that follows, which moves the damaged text aside before writing; the last Load then
    // finds a readable record and logs nothing.
    EXPECT_EQ(GameStatistics::Load(*game->gameType, false, false).played, 0);
    GameStatistics::GameStarted(*game);
    GameStatistics::GameAbandoned(*game);
    EXPECT_EQ(PlayerPrefs::GetString("Statistics_Standard_Cube_Free_Unreadable"), "{broken");
    EXPECT_EQ(GameStatistics::Load(*game->gameType, false, false).abandoned, 1);
    EXPECT_EQ(log->Messages(LogLevel::Warning),
              (std::vector<std::string>{
                  "The statistics Statistics_Standard_Cube_Free could not be read",
                  "The statistics Statistics_Standard_Cube_Free could not be read; they are kept "
                  "under Statistics_Standard_Cube_Free_Unreadable and counting starts again"}));
}

}  // namespace
