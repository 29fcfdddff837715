// The timed modes: the clock and its holds, the limit that adapts after each game, the won and
// lost checks and the stored best time.
#include "core/TimedGame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/GameBlockTestSupport.h"
#include "core/SpeedCube.h"
#include "platform/canvas/CanvasTestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "ui/MessageDialogWindow.h"
#include "ui/StringExtensions.h"

namespace {

using blocktest::BlockTest;
using cataloguetest::Install;
using cataloguetest::MakeFamily;
using State = UIManager::State;

// Marks "no time" inside a SetScoreResult, as previousBestTime or newBestTime. The game's own
// bestTime() uses 0 for the same thing, so the two must not be mixed up in an expectation.
constexpr int64_t kNoTime = std::numeric_limits<int64_t>::max();
/// Frames of an eighth of a second add up exactly in float, so times come out whole.
constexpr double kFrame = 0.125;

// Runs whole frames for about `seconds` of game time. With the default frame, 2 seconds become 16
// frames. The result is rounded to the nearest frame, so a span that is no multiple of `frame`
// ends slightly early or late and the exact millisecond checks would fail.
void Advance(double seconds, double frame = kFrame) {
    // Adding a half before the cast rounds to nearest. Without it a quotient just under a whole
    // number would lose a frame.
    const auto frames = static_cast<int>(seconds / frame + 0.5);
    for (int i = 0; i < frames; ++i) {
        Engine::RunFrame(frame);
    }
}

// Plays timed modes frame by frame and records the two static events, so a test can check how
// often the clock was announced and which best times were reported.
class TimedGameTest : public BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        Install({MakeFamily("A", 16)});
        // Subscribed before a test creates its game, so the announcements made during creation are
        // recorded too. Tests that count from a later point reset the recorder first.
        timeToken = TimedGame::OnTimeUpdated.Subscribe([this](TimedGame&) { ++timeUpdates; });
        bestToken = TimedGame::OnBestTimeUpdated.Subscribe(
            [this](TimedGame& g) { bestTimes.push_back(g.bestTime()); });
    }
    void TearDown() override {
        // The events are static and outlive the fixture, while the handlers capture `this`. Left
        // subscribed, they would write into a destroyed fixture when the next test runs a game.
        TimedGame::OnTimeUpdated.Unsubscribe(timeToken);
        TimedGame::OnBestTimeUpdated.Unsubscribe(bestToken);
        BlockTest::TearDown();
    }

    /// A small-block copy of a shipped timed mode played by its own class.
    static std::shared_ptr<GameType> Timed(const std::string& mode = "LimitedTime",
                                           bool fixed = false) {
        auto type = Mode(3, false, mode);
        // The class name comes from the shipped mode, so the small block is played by the class
        // the real mode names, and a change there reaches these tests.
        type->gameClassName = GameType::Load(mode)->gameClassName;
        type->isFixed = fixed;
        return type;
    }
    /// Starts a game of `type`; unless `firstPlay`, the mode counts as played before, so no
    /// instructions open.
    void StartGame(const std::shared_ptr<GameType>& mode, bool firstPlay = false) {
        // Kept in the fixture because StoredLimit and the leaderboard key checks need the type of
        // the running game.
        type = mode;
        if (!firstPlay) {
            // The key is the asset name split at its capitals, and it has to be stored before
            // CreateGame for the instructions to stay closed.
            PlayerPrefs::SetString(StringExtensions::SplitCamelCase(type->assetName), "Played");
        }
        // The cast also accepts classes derived from TimedGame, such as SpeedCube. A null result
        // ends this helper through the ASSERT below, but not the calling test.
        game = std::dynamic_pointer_cast<TimedGame>(type->CreateGameInstance());
        ASSERT_TRUE(game);
        game->CreateGame(type);
        ASSERT_TRUE(game->gameBlock);
        if (!firstPlay) {
            UIManager::SetState(State::gameInProgress);
        }
        // One frame runs before the helper returns, so a game that is not held already shows 125
        // ms. RunTo allows for this by measuring from `start`: RunTo(2) runs only the missing
        // 1.875 seconds, which is 15 frames.
        Engine::RunFrame(kFrame);
        start = game->startTime();
    }
    /// Lets the game run until `seconds` after its start (the block is not touched).
    void RunTo(double seconds) { Advance(seconds - (Time::time() - start)); }
    // Reads the adaptive limit from the preferences rather than from the game. The default of -1
    // tells "nothing stored" from a real limit.
    int32_t StoredLimit() const { return PlayerPrefs::GetInt(type->TimeLimitKey(), -1); }

    std::shared_ptr<GameType> type;
    std::shared_ptr<TimedGame> game;
    // Start of the game in engine seconds, read once in StartGame. RestartGame does not renew it,
    // so RunTo fits only the first game of a test.
    float start = 0;
    int timeUpdates = 0;
    std::vector<int64_t> bestTimes;
    EventToken timeToken;
    EventToken bestToken;
};

TEST_F(TimedGameTest, ShippedTimedModesPlayTheirClassesWithTheirTuning) {
    EXPECT_EQ(GameType::Load("LimitedTime")->gameClassName, "TimedGame");
    EXPECT_EQ(GameType::Load("SpeedCube")->gameClassName, "SpeedCube");
    EXPECT_EQ(GameType::Load("SpeedCube")->blockSize, 3);
    for (const char* name : {"TimedGame", "SpeedCube"}) {
        EXPECT_TRUE(GameClassRegistry::Has(name)) << name;
    }
    StartGame(Timed("LimitedTime"));
    EXPECT_EQ(game->MinCoins(), 75);
    EXPECT_EQ(game->MaxCoins(), 150);
    EXPECT_EQ(game->MinFragments(), 8);
    EXPECT_EQ(game->MaxFragments(), 18);
    EXPECT_EQ(game->defaultDiscoveryTypeModifier(), 85);
    StartGame(Timed("SpeedCube"));
    // StartGame's cast would succeed for a plain TimedGame as well, so this one proves that the
    // derived class was created.
    ASSERT_TRUE(std::dynamic_pointer_cast<SpeedCube>(game));
    EXPECT_EQ(game->MinCoins(), 75);
    EXPECT_EQ(game->MaxCoins(), 150);
    EXPECT_EQ(game->MinFragments(), 8);
    EXPECT_EQ(game->MaxFragments(), 18);
    EXPECT_EQ(game->defaultDiscoveryTypeModifier(), 95);
    EXPECT_FALSE(game->showMinutes());
    EXPECT_TRUE(game->showMilliseconds());
}

struct LegalCase {
    const char* mode;
    int64_t time;
    bool legal;
};

class TimedLegality : public TimedGameTest, public ::testing::WithParamInterface<LegalCase> {};

// The minimum itself counts: 60000 ms is legal for LimitedTime and 59999 is not, and SpeedCube has
// the same edge at 3000.
TEST_P(TimedLegality, OnlyTimesAboveTheModesMinimumCount) {
    StartGame(Timed(GetParam().mode));
    EXPECT_EQ(game->IsScoreLegal(GetParam().time), GetParam().legal);
}

INSTANTIATE_TEST_SUITE_P(
    Times, TimedLegality,
    ::testing::Values(LegalCase{"LimitedTime", 0, false}, LegalCase{"LimitedTime", 59000, false},
                      LegalCase{"LimitedTime", 59999, false}, LegalCase{"LimitedTime", 60000, true},
                      LegalCase{"SpeedCube", 2500, false}, LegalCase{"SpeedCube", 2999, false},
                      LegalCase{"SpeedCube", 3000, true}, LegalCase{"SpeedCube", 59000, true}));

struct LimitCase {
    const char* mode;
    bool fixed;
    int64_t limit;
};

class TimedLimits : public TimedGameTest, public ::testing::WithParamInterface<LimitCase> {};

// A fixed rotation doubles the limit in both modes: 900000 becomes 1800000, and 30000 becomes
// 60000. Nothing is stored beforehand, so these are the limits of a player's first game.
TEST_P(TimedLimits, AGameStartsWithTheModesLimitForItsRotation) {
    StartGame(Timed(GetParam().mode, GetParam().fixed));
    EXPECT_EQ(game->timeLimit(), GetParam().limit);
    // One frame of an eighth of a second has run since the start.
    EXPECT_EQ(game->elapsedTime(), 125);
    EXPECT_EQ(game->remainingTime(), GetParam().limit - 125);
}

INSTANTIATE_TEST_SUITE_P(Modes, TimedLimits,
                         ::testing::Values(LimitCase{"LimitedTime", false, 900000},
                                           LimitCase{"LimitedTime", true, 1800000},
                                           LimitCase{"SpeedCube", false, 30000},
                                           LimitCase{"SpeedCube", true, 60000}));

struct WinCase {
    const char* name;
    const char* mode;
    double seconds;  // when the last pair goes
    bool legal;
    int32_t storedLimit;  // -1: nothing stored (a fixed limit)
};

class TimedWin : public TimedGameTest, public ::testing::WithParamInterface<WinCase> {};

// Legality and the limit are independent. A LimitedTime win at 59000 ms is too short to be a
// record, yet it still cuts the limit by 5 percent, from 900000 to 855000. SpeedCube stores no
// limit at all.
TEST_P(TimedWin, AnEmptiedBlockWinsWithItsTimeAndTheLimitShrinks) {
    const WinCase& c = GetParam();
    StartGame(Timed(c.mode));
    RunTo(c.seconds);
    game->gameBlock->ClearBlock();
    Engine::RunFrame(kFrame);
    // ClearBlock works between frames and the win is noticed by the next one, so the time is one
    // frame later than `seconds`: 89.875 + 0.125 gives 90000 ms.
    const auto elapsed = static_cast<int64_t>((c.seconds + kFrame) * 1000);
    EXPECT_EQ(game->elapsedTime(), elapsed);
    EXPECT_TRUE(Game::LastGameWon);
    EXPECT_EQ(UIManager::state(), State::timedGameWon);
    const Game::SetScoreResult& r = game->scoreResult;
    EXPECT_EQ(r.isLegal, c.legal);
    EXPECT_EQ(r.isBestTime(), c.legal);
    EXPECT_EQ(r.previousBestTime, kNoTime);
    EXPECT_EQ(r.newBestTime, c.legal ? elapsed : kNoTime);
    EXPECT_EQ(r.previousHighScore, 0);
    EXPECT_EQ(r.newHighScore, 0);
    EXPECT_EQ(game->bestTime(), c.legal ? elapsed : 0);
    EXPECT_EQ(StoredLimit(), c.storedLimit);
    // The record is only stored when the won window closes on it.
    EXPECT_FALSE(PlayerPrefs::HasKey(type->leaderboardID()));
}

INSTANTIATE_TEST_SUITE_P(
    Times, TimedWin,
    ::testing::Values(WinCase{"LimitedTimeIn59sIsNotLegalButShrinks", "LimitedTime", 58.875, false,
                              855000},
                      WinCase{"LimitedTimeIn90sIsABestTime", "LimitedTime", 89.875, true, 855000},
                      WinCase{"SpeedCubeIn2_5sIsNotLegal", "SpeedCube", 2.375, false, -1},
                      WinCase{"SpeedCubeIn3sIsLegal", "SpeedCube", 2.875, true, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// Each loss lengthens the limit by 5 percent, and the next loss builds on the stored result:
// 900000 becomes 945000, then 992250.
TEST_F(TimedGameTest, TwoLostGamesInARowFromFifteenMinutes) {
    StartGame(Timed("LimitedTime"));
    EXPECT_EQ(game->timeLimit(), 900000);
    for (int32_t expected : {945000, 992250}) {
        // Half-second frames keep the long wait short, 1798 frames instead of 7192 for the first
        // game, and still add up exactly. With the 125 ms already run, the game stands at 899.125
        // of 900 seconds and must still be in progress.
        Advance(game->timeLimit() / 1000.0 - 1, 0.5);
        EXPECT_EQ(UIManager::GetState(), State::gameInProgress);
        Advance(1.0);
        EXPECT_EQ(UIManager::state(), State::gameLost);
        EXPECT_FALSE(Game::LastGameWon);
        // A loss counted again during this second would store 992250 instead of 945000 in the
        // first round.
        Advance(1.0);  // the lost state is current: no further change
        EXPECT_EQ(UIManager::GetState(), State::gameLost);
        EXPECT_EQ(StoredLimit(), expected);
        // The restarted game takes up the limit the loss has just stored, which is why the next
        // round waits for the longer time.
        game->RestartGame();
        EXPECT_EQ(game->timeLimit(), expected);
        Engine::RunFrame(kFrame);
    }
    EXPECT_EQ(game->timeLimit(), 992250);  // 16 minutes 32.25 seconds
}

struct TimeOutCase {
    const char* name;
    const char* mode;
    int32_t limit;   // stored before the start for the adaptive mode
    double clearAt;  // seconds after the start, then one more frame runs
    State outcome;
    int32_t storedLimit;  // -1: nothing stored
};

class TimedTimeOut : public TimedGameTest, public ::testing::WithParamInterface<TimeOutCase> {};

// When both conditions hold in one frame, the time-out wins. Cleared at 119.875 seconds, the block
// is checked at exactly 120, so the game is lost and the limit grows to 126000. Cleared a frame
// earlier, it is checked with 125 ms left, so the game is won and the limit drops to 114000.
TEST_P(TimedTimeOut, TheTimeOutIsTestedBeforeTheEmptyBlock) {
    const TimeOutCase& c = GetParam();
    auto mode = Timed(c.mode);
    // The limit has to be stored before StartGame, because the game takes it up when it is
    // created. The SpeedCube cases pass 0 and keep the mode's own limit.
    if (c.limit > 0) {
        mode->SetTimeLimitValue(c.limit);
    }
    StartGame(mode);
    RunTo(c.clearAt);
    game->gameBlock->ClearBlock();
    Engine::RunFrame(kFrame);
    EXPECT_EQ(UIManager::state(), c.outcome);
    EXPECT_EQ(Game::LastGameWon, c.outcome == State::timedGameWon);
    EXPECT_EQ(StoredLimit(), c.storedLimit);
}

INSTANTIATE_TEST_SUITE_P(Frames, TimedTimeOut,
                         ::testing::Values(TimeOutCase{"EmptiedInTheFrameTheTimeRunsOut",
                                                       "LimitedTime", 120000, 119.875,
                                                       State::gameLost, 126000},
                                           TimeOutCase{"EmptiedAFrameEarlier", "LimitedTime",
                                                       120000, 119.75, State::timedGameWon, 114000},
                                           TimeOutCase{"SpeedCubeEmptiedAsTheTimeRunsOut",
                                                       "SpeedCube", 0, 29.875, State::gameLost, -1},
                                           TimeOutCase{"SpeedCubeEmptiedAFrameEarlier", "SpeedCube",
                                                       0, 29.75, State::timedGameWon, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

enum class Hold { pause, instructions, question };

struct HoldCase {
    const char* name;
    Hold hold;
};

class TimedHold : public TimedGameTest, public ::testing::WithParamInterface<HoldCase> {};

// Two seconds are played, ten are held and three are played, so the clock must show 5000 ms. A
// clock that ran on through the hold would show 15000.
TEST_P(TimedHold, TenHeldSecondsDoNotCount) {
    StartGame(Timed("LimitedTime"));
    RunTo(2);
    // Stays null for the holds made by a state change. Below, it decides whether closing the
    // dialog or returning to gameInProgress ends the hold.
    MessageDialogWindow* window = nullptr;
    switch (GetParam().hold) {
        case Hold::pause:
            UIManager::SetState(State::gamePaused);
            break;
        case Hold::instructions:
            UIManager::SetState(State::instructions);
            break;
        case Hold::question:
            // The dialog has to exist before the question is asked, since ShowUIAsync is handed
            // its Instance.
            window = &canvastest::MakeCanvas("MessageDialogWindow", 10)
                          .gameObject()
                          .AddComponent<MessageDialogWindow>();
            UIManager::ShowUIAsync(MessageDialogWindow::Instance, [](bool) {});
            break;
    }
    Advance(10);
    if (window != nullptr) {
        window->Close(false);
    } else {
        UIManager::SetState(State::gameInProgress);
    }
    Advance(3);
    EXPECT_EQ(game->elapsedTime(), 5000);
    EXPECT_EQ(game->remainingTime(), 895000);
}

INSTANTIATE_TEST_SUITE_P(Holds, TimedHold,
                         ::testing::Values(HoldCase{"Paused", Hold::pause},
                                           HoldCase{"Instructions", Hold::instructions},
                                           HoldCase{"Question", Hold::question}),
                         [](const auto& info) { return std::string(info.param.name); });

// With firstPlay set, StartGame neither stores the "Played" mark nor changes the state, so the
// game itself opens the instructions and the clock must stay at zero until they are left.
TEST_F(TimedGameTest, TheFirstPlayInstructionsHoldTheClock) {
    StartGame(Timed("LimitedTime"), true);
    EXPECT_EQ(UIManager::GetState(), State::instructions);
    Advance(10);
    EXPECT_EQ(game->elapsedTime(), 0);
    UIManager::SetState(State::gameInProgress);
    Advance(3);
    // The frame that made the instructions current was already held.
    EXPECT_EQ(game->elapsedTime(), 3000);
}

TEST_F(TimedGameTest, TheClockIsAnnouncedOnStartAndOnEveryCheck) {
    StartGame(Timed("SpeedCube"));
    // Drops the announcements made while the game was starting, so the next frame is counted
    // alone.
    timeUpdates = 0;
    Engine::RunFrame(kFrame);
    EXPECT_EQ(timeUpdates, 1);
    game->gameBlock->ClearBlock();
    Engine::RunFrame(kFrame);
    // The count runs on from the frame before: one for that check, then two for the winning frame.
    EXPECT_EQ(timeUpdates, 3);  // the check, then the win
    timeUpdates = 0;
    game->RestartGame();
    EXPECT_EQ(timeUpdates, 1);
    EXPECT_EQ(game->elapsedTime(), 0);
}

// One call of SetScore on a game whose best time is `best`, where 0 means none. A `newBest` of
// kNoTime means that the value sets no record, and `bestAfter` is what the game itself holds
// afterwards.
struct SetScoreCase {
    const char* name;
    int64_t best;
    int64_t value;
    bool legal;
    int64_t previous;
    int64_t newBest;
    int64_t bestAfter;
};

class TimedSetScore : public TimedGameTest, public ::testing::WithParamInterface<SetScoreCase> {};

TEST_P(TimedSetScore, AShorterLegalTimeIsTheNewBest) {
    const SetScoreCase& c = GetParam();
    StartGame(Timed("LimitedTime"));
    // Seeds the record in the game only; `false` keeps it out of the preferences.
    game->UpdateBestTime(c.best, false);
    const Game::SetScoreResult r = game->SetScore(c.value);
    EXPECT_EQ(r.isLegal, c.legal);
    EXPECT_EQ(r.previousBestTime, c.previous);
    EXPECT_EQ(r.newBestTime, c.newBest);
    EXPECT_EQ(r.isBestTime(), c.newBest != kNoTime);
    EXPECT_EQ(r.newHighScore, 0);
    EXPECT_EQ(game->bestTime(), c.bestAfter);
}

// A record needs a strictly shorter time: 70000 against 70000 is legal but no new best. 59000
// beats 80000 and still changes nothing, as it lies under the legal minimum.
INSTANTIATE_TEST_SUITE_P(
    Records, TimedSetScore,
    ::testing::Values(SetScoreCase{"FirstLegalTime", 0, 70000, true, kNoTime, 70000, 70000},
                      SetScoreCase{"Shorter", 80000, 70000, true, 80000, 70000, 70000},
                      SetScoreCase{"Longer", 60000, 70000, true, 60000, kNoTime, 60000},
                      SetScoreCase{"Equal", 70000, 70000, true, 70000, kNoTime, 70000},
                      SetScoreCase{"TooShortToCount", 80000, 59000, false, 80000, kNoTime, 80000}),
    [](const auto& info) { return std::string(info.param.name); });

struct BestCase {
    const char* name;
    int64_t best;
    int64_t value;
    bool save;
    int64_t bestAfter;
    const char* stored;  // nullptr: nothing stored
};

class TimedUpdateBest : public TimedGameTest, public ::testing::WithParamInterface<BestCase> {};

// Unlike SetScore, UpdateBestTime does not turn down an illegal time: 500 becomes the game's best
// time and is only kept out of the preferences. An equal time is accepted and stored again.
TEST_P(TimedUpdateBest, TakesAnyTimeThatIsNotWorseAndStoresOnlyLegalOnes) {
    const BestCase& c = GetParam();
    StartGame(Timed("LimitedTime"));
    game->UpdateBestTime(c.best, false);
    // Both the start and the seeding call above announce a best time. Clearing here leaves just
    // the announcement of the call under test.
    bestTimes.clear();
    game->UpdateBestTime(c.value, c.save);
    EXPECT_EQ(game->bestTime(), c.bestAfter);
    // Exactly one announcement follows even when the time is refused, and it carries the best time
    // that stands: 60000 when 70000 is turned down.
    EXPECT_EQ(bestTimes, (std::vector<int64_t>{c.bestAfter}));
    if (c.stored == nullptr) {
        EXPECT_FALSE(PlayerPrefs::HasKey(type->leaderboardID()));
    } else {
        EXPECT_EQ(PlayerPrefs::GetString(type->leaderboardID(), ""), c.stored);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Records, TimedUpdateBest,
    ::testing::Values(BestCase{"NoRecordYet", 0, 70000, true, 70000, "70000"},
                      BestCase{"Shorter", 80000, 70000, true, 70000, "70000"},
                      BestCase{"EqualIsStoredAgain", 70000, 70000, true, 70000, "70000"},
                      BestCase{"LongerIsRefused", 60000, 70000, true, 60000, nullptr},
                      BestCase{"ShorterNotSaved", 80000, 70000, false, 70000, nullptr},
                      BestCase{"IllegalTakenButNotStored", 0, 500, true, 500, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

struct LoadCase {
    const char* stored;
    int64_t best;
};

class TimedLoad : public TimedGameTest, public ::testing::WithParamInterface<LoadCase> {};

// Text that is not wholly a number loads as 0, so "12x" does not become 12. The loaded value is
// announced once, even when it is 0.
TEST_P(TimedLoad, TheStoredBestTimeIsLoadedOnCreateOnly) {
    auto mode = Timed("LimitedTime");
    PlayerPrefs::SetString(mode->leaderboardID(), GetParam().stored);
    StartGame(mode);
    EXPECT_EQ(game->bestTime(), GetParam().best);
    EXPECT_EQ(bestTimes, (std::vector<int64_t>{GetParam().best}));
    // Signed out, the leaderboard look-up keeps waiting.
    EXPECT_TRUE(game->waitingForAuthentication);
    // 65000 would beat the loaded 75000, so a restart that read the preferences again would show
    // up here.
    PlayerPrefs::SetString(mode->leaderboardID(), "65000");
    game->RestartGame();
    EXPECT_EQ(game->bestTime(), GetParam().best);
}

INSTANTIATE_TEST_SUITE_P(Stored, TimedLoad,
                         ::testing::Values(LoadCase{"75000", 75000}, LoadCase{"abc", 0},
                                           LoadCase{"", 0}, LoadCase{"12x", 0}));

TEST_F(TimedGameTest, PostingWhileSignedOutReportsFalse) {
    StartGame(Timed("LimitedTime"));
    std::vector<bool> answers;
    game->PostTime(70000, [&answers](bool signedIn) { answers.push_back(signedIn); });
    // The answer is expected as soon as PostTime returns and exactly once; no frame is run in
    // between.
    EXPECT_EQ(answers, (std::vector<bool>{false}));
}

// The first cube is selected by hand and a cube that does not match it is offered as the second.
// The selection must end empty, with all 26 cubes still in the block.
TEST_F(TimedGameTest, AWrongPairOnlyDeselects) {
    StartGame(Timed("SpeedCube"));
    GameBlock& block = *game->gameBlock;
    Cube& first = *block.cubes.front();
    Cube* other = nullptr;
    // Searches for a partner instead of naming an index, so the test does not depend on how the
    // families were dealt out.
    for (const auto& candidate : block.cubes) {
        if (!candidate->Matches(first)) {
            other = candidate.Get();
            break;
        }
    }
    ASSERT_NE(other, nullptr);
    block.AddSelectedCube(first);
    EXPECT_EQ(game->CheckForCubeMatch(*other), Game::MatchType::unmatchedPair);
    EXPECT_TRUE(block.selectedCubes.empty());
    EXPECT_EQ(block.cubes.size(), 26u);
}

}  // namespace
