// The timed-won window shows and posts the time and leads on by the result; the lost window
// leads to the choices.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "EndGameTestSupport.h"
#include "core/TimedGame.h"
#include "platform/canvas/Text.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/GPGScoreManager.h"
#include "ui/endgame/GameLostWindow.h"
#include "ui/endgame/TimedGameWonWindow.h"

namespace {

using endgametest::EndGameTest;
using endgametest::State;

// Plays timed games to their end and checks the windows that follow. StartTimed creates the game
// and must come first, since PlayFor only advances engine time and the tests read timed and
// timedType afterwards. A test then either empties the block to win or plays past the limit to
// lose, waits for the resulting state and clicks Continue. The stored best time decides where a
// legal win leads.
class TimedTest : public EndGameTest {
protected:
    void StartTimed() {
        timedType = Mode(3, false, "LimitedTime");
        timedType->gameClassName = "TimedGame";
        timed = std::dynamic_pointer_cast<TimedGame>(timedType->CreateGameInstance());
        // The cast gives null when the class name produced some other kind of game, so this stops
        // before timed is dereferenced.
        ASSERT_TRUE(timed);
        timed->CreateGame(timedType);
        UIManager::SetState(State::gameInProgress);
        blocktest::Frames(121);
    }
    /// Plays on for `seconds` in quarter-second frames.
    static void PlayFor(double seconds) {
        // 61 seconds make 244 frames. A quarter is exact in binary, so t gathers no rounding error
        // and the frame count is predictable.
        for (double t = 0; t < seconds; t += 0.25) {
            Engine::RunFrame(0.25);
        }
    }
    std::string Key() const { return timedType->leaderboardID(); }

    std::shared_ptr<GameType> timedType;
    std::shared_ptr<TimedGame> timed;
};

struct TimedCase {
    const char* name;
    const char* storedBest;  // null: none stored
    double seconds;
    State next;
    bool stored;
};

class TimedWon : public TimedTest, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(TimedWon, ShowsPostsAndLeadsOnByTheResult) {
    const TimedCase& c = GetParam();
    if (c.storedBest != nullptr) {
        // Written before StartTimed, so the record is already there when the game is created.
        // timedType does not exist yet, hence the separate Mode call, which has to yield the same
        // leaderboard ID.
        PlayerPrefs::SetString(Mode(3, false, "LimitedTime")->leaderboardID(), c.storedBest);
    }
    StartTimed();
    PlayFor(c.seconds);
    EmptyBlock(*timed);
    FramesUntil(State::timedGameWon);
    TimedGameWonWindow& window = *TimedGameWonWindow::Instance;
    // Taken from the game rather than from c.seconds, so the expected text and the stored string
    // use the exact milliseconds it measured.
    const int64_t elapsed = timed->elapsedTime();
    std::string expected;
    Brisko::GPG::GPGScoreManager::SetScoreBuilderContents(
        expected, std::chrono::duration_cast<TickDuration>(std::chrono::milliseconds(elapsed)),
        timedType.get());
    EXPECT_EQ(window.timeText->text, expected);
    EXPECT_TRUE(Clickable(kTimedWonContinueButton)) << "posted (or not legal): free";

    Click(kTimedWonContinueButton);

    EXPECT_EQ(UIManager::GetState(), c.next);
    const std::string before = c.storedBest != nullptr ? c.storedBest : "";
    // A time that sets no record must leave the entry reading as it did before the game.
    EXPECT_EQ(PlayerPrefs::GetString(Key()), c.stored ? std::to_string(elapsed) : before);
}

// Seventy seconds appear twice: they beat a stored 90000 ms and lead to hiScore, but not a stored
// 65000 ms, which leads to treasureChest and keeps the old value.
INSTANTIATE_TEST_SUITE_P(
    Results, TimedWon,
    ::testing::Values(TimedCase{"FirstLegalTimeIsARecord", nullptr, 61, State::hiScore, true},
                      TimedCase{"FasterThanTheRecord", "90000", 70, State::hiScore, true},
                      TimedCase{"SlowerThanTheRecord", "65000", 70, State::treasureChest, false},
                      TimedCase{"UnderAMinuteIsNotLegal", nullptr, 30, State::gameOverChoices,
                                false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimedTest, TheTimedContinueButtonStartsHeld) {
    EXPECT_FALSE(TimedGameWonWindow::Instance->continueButton->interactable);
}

TEST_F(TimedTest, RunningOutOfTimeShowsTheLostWindowThenTheChoices) {
    StartTimed();
    // The limit is in milliseconds and PlayFor takes seconds; the extra second carries the clock
    // past the limit.
    PlayFor(static_cast<double>(timed->timeLimit()) / 1000.0 + 1);
    FramesUntil(State::gameLost);
    EXPECT_TRUE(GameLostWindow::Instance->isShown());
    EXPECT_EQ(Sounds().back(), "Lose");

    Click(kLostContinueButton);

    EXPECT_EQ(UIManager::GetState(), State::gameOverChoices);
    EXPECT_FALSE(GameLostWindow::Instance->isShown());
}

}  // namespace
