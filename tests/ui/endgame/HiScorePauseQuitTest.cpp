// The high-score window closing once, the pause button by state, and quitting with or
// without the question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EndGameTestSupport.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "scenes/main/UiKit.h"
#include "ui/MessageDialogWindow.h"
#include "ui/endgame/GameOverChoicesWindow.h"
#include "ui/endgame/GamePausedUIWindow.h"
#include "ui/endgame/HiScoreGameWindow.h"
#include "ui/endgame/PauseGameButton.h"

namespace {

using endgametest::EndGameTest;
using endgametest::State;

// Turns seconds into frame counts: the five-second timer is 300 frames.
constexpr int kFramesPerSecond = 60;

struct HiScoreCase {
    const char* name;
    int tapAfterFrames;  // 0: no tap, the timer closes it
    // Counted from the frame in which the window became current, and compared with a tolerance of
    // two frames.
    int closedAfterFrames;
};

class HiScoreClose : public EndGameTest, public ::testing::WithParamInterface<HiScoreCase> {};

// The window can be closed by a tap or by its own timer. Whichever comes first must stop the
// other, or the treasure chest would be requested again after the player has moved on.
TEST_P(HiScoreClose, ClosesOnceIntoTheTreasureChest) {
    const HiScoreCase& c = GetParam();
    UIManager::SetState(State::hiScore);
    FramesUntil(State::hiScore);
    ASSERT_TRUE(HiScoreGameWindow::Instance->isShown());
    EXPECT_EQ(Sounds().back(), "Hi-Score");
    int frames = 0;
    if (c.tapAfterFrames > 0) {
        blocktest::Frames(c.tapAfterFrames);
        Click(kHiScoreWindow);
        // Click runs two frames after pressing, so a tap after 60 frames is counted as 62.
        frames = c.tapAfterFrames + 2;
    }
    // The limit of 600 frames makes a window that never closes fail the next check instead of
    // looping forever.
    while (UIManager::GetState() == State::hiScore && frames < 10 * kFramesPerSecond) {
        blocktest::Frames(1);
        ++frames;
    }
    EXPECT_EQ(UIManager::GetState(), State::treasureChest);
    EXPECT_NEAR(frames, c.closedAfterFrames, 2);
    EXPECT_FALSE(HiScoreGameWindow::Instance->isShown());
    EXPECT_FALSE(HiScoreGameWindow::Instance->closeCR.IsRunning());

    // The chest closes into the choices; nothing may ask for the chest a second time.
    UIManager::SetState(State::gameOverChoices);
    // Six seconds outlast the whole five-second timer, so one left running after a tap would fire
    // within this wait and pull the state back to the chest.
    blocktest::Frames(6 * kFramesPerSecond);
    EXPECT_EQ(UIManager::GetState(), State::gameOverChoices);
    EXPECT_EQ(std::count(raised.begin(), raised.end(), State::treasureChest), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Closers, HiScoreClose,
    ::testing::Values(HiScoreCase{"TapAfterOneSecond", kFramesPerSecond, kFramesPerSecond + 2},
                      HiScoreCase{"TimerAfterFiveSeconds", 0, 5 * kFramesPerSecond}),
    [](const auto& info) { return std::string(info.param.name); });

// Searches under the game menu because the pause window has a button of the same name, and a
// search by name alone could find that one.
PauseGameButton& PauseButtonOf(Transform& gameMenu) {
    Transform* found = gameMenu.Find(kPauseButton);
    EXPECT_NE(found, nullptr);
    return *found->gameObject().GetComponent<PauseGameButton>();
}

class PauseInOtherStates : public EndGameTest, public ::testing::WithParamInterface<State> {};

TEST_P(PauseInOtherStates, ChangesNothing) {
    UIManager::SetState(GetParam());
    FramesUntil(GetParam());
    raised.clear();
    PauseGameButton& pause = PauseButtonOf(gameMenu->transform());

    // The handler is called directly, since in some of these states the game menu is hidden and
    // the button could not be clicked.
    pause.OnButtonClicked();
    blocktest::Frames(2);

    EXPECT_EQ(UIManager::GetState(), GetParam());
    // GetState() shows what is current and state() what was last requested; checking both rules
    // out a request that is still waiting.
    EXPECT_EQ(UIManager::state(), GetParam());
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(pause.image->sprite, kit::UISprite("icon_pause"));
}

INSTANTIATE_TEST_SUITE_P(States, PauseInOtherStates,
                         ::testing::Values(State::mainMenu, State::pointsGameWon, State::gameLost,
                                           State::hiScore, State::gameOverChoices,
                                           State::instructions),
                         [](const auto& info) {
                             return std::string(UIManager::StateName(info.param));
                         });

// Follows one full round: the game menu's button shows the play icon while paused and gets its
// pause icon back on resuming, although the resume comes from another button.
TEST_F(EndGameTest, PauseButtonPausesAndResumesWithItsLook) {
    StartGame();
    PauseGameButton& pause = PauseButtonOf(gameMenu->transform());
    ASSERT_TRUE(Clickable(kPauseButton));

    Click(kPauseButton);
    EXPECT_EQ(UIManager::GetState(), State::gamePaused);
    EXPECT_TRUE(GamePausedUIWindow::Instance->isShown());
    EXPECT_EQ(pause.image->sprite, kit::UISprite("icon_play"));

    Click(kPauseResumeButton);
    EXPECT_EQ(UIManager::GetState(), State::gameInProgress);
    EXPECT_FALSE(GamePausedUIWindow::Instance->isShown());
    EXPECT_EQ(pause.image->sprite, kit::UISprite("icon_pause"));
}

TEST_F(EndGameTest, ThePauseButtonPressedAgainResumesUnlessAQuestionCoversIt) {
    StartGame();
    Click(kPauseButton);
    ASSERT_EQ(UIManager::GetState(), State::gamePaused);
    // The pause window brings its own pause button, with the play look.
    RectTransform* corner = UiAutomation::FindElement(kPauseButton);
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->transform().parent(), &GamePausedUIWindow::Instance->transform());
    EXPECT_EQ(corner->transform()
                  .Find(std::string(kPauseButton) + " Icon")
                  ->gameObject()
                  .GetComponent<Image>()
                  ->sprite,
              kit::UISprite("icon_play"));

    Click(kPauseRestartButton);
    EXPECT_FALSE(Clickable(kPauseButton)) << "the question lies over it";
    // Answering no closes the question, which gives interaction back to the pause window and so to
    // its corner button.
    Click(kMessageNoButton);
    ASSERT_TRUE(Clickable(kPauseButton));

    Click(kPauseButton);
    EXPECT_EQ(UIManager::GetState(), State::gameInProgress);
    EXPECT_FALSE(GamePausedUIWindow::Instance->isShown());
    EXPECT_EQ(PauseButtonOf(gameMenu->transform()).image->sprite, kit::UISprite("icon_pause"));
}

struct QuitCase {
    const char* name;
    bool fromChoices;
    const char* answer;  // the message button pressed, or null when nothing is asked
    // How often the game was saved by the end of the case.
    int saves;
    bool disposed;
    State after;
};

class Quit : public EndGameTest, public ::testing::WithParamInterface<QuitCase> {};

// Quitting from the choices needs no question and no save, because that game is over. During a
// game the player is asked first: yes saves once, disposes of the game and goes to the main menu,
// while no leaves the game paused and unsaved.
TEST_P(Quit, AsksAndSavesOnlyDuringAGame) {
    const QuitCase& c = GetParam();
    StartGame();
    if (c.fromChoices) {
        UIManager::SetState(State::gameOverChoices);
        FramesUntil(State::gameOverChoices);
        Click(kChoicesQuitButton);
    } else {
        Click(kPauseButton);
        Click(kPauseQuitButton);
    }
    MessageDialogWindow& message = *MessageDialogWindow::Instance;
    // A case without an answer expects no question at all, so this also fails if one appears
    // unasked.
    EXPECT_EQ(message.isShown(), c.answer != nullptr);
    if (c.answer != nullptr) {
        EXPECT_EQ(message.messageText->text, "Abandon current game and return to main menu?");
        EXPECT_EQ(game->saves, 0) << "nothing happens before the answer";
        Click(c.answer);
        EXPECT_FALSE(message.isShown());
    }
    EXPECT_EQ(game->saves, c.saves);
    // No current game is left once it has been disposed of; after a no it is still there to
    // resume.
    EXPECT_EQ(Game::current() == nullptr, c.disposed);
    EXPECT_EQ(UIManager::GetState(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, Quit,
                         ::testing::Values(QuitCase{"FromTheChoicesAtOnce", true, nullptr, 0, true,
                                                    State::mainMenu},
                                           QuitCase{"DuringAGameYes", false, kMessageYesButton, 1,
                                                    true, State::mainMenu},
                                           QuitCase{"DuringAGameNo", false, kMessageNoButton, 0,
                                                    false, State::gamePaused}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

struct RestartCase {
    const char* name;
    const char* answer;
    int restarts;
    State after;
};

class Restart : public EndGameTest, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(Restart, AsksThenRestartsOnlyOnYes) {
    const RestartCase& c = GetParam();
    StartGame();
    int restarts = 0;
    // Counts restarts through the game's own event, so a return to gameInProgress without a real
    // restart does not pass.
    EventSubscription<Game&> watch(Game::GameRestarted, [&restarts](Game&) { ++restarts; });
    Click(kPauseButton);
    Click(kPauseRestartButton);
    ASSERT_TRUE(MessageDialogWindow::Instance->isShown());
    EXPECT_EQ(MessageDialogWindow::Instance->messageText->text, "Restart game?");

    Click(c.answer);

    EXPECT_EQ(restarts, c.restarts);
    EXPECT_EQ(UIManager::GetState(), c.after);
    // Holds for both answers: a restart reuses the same game object instead of creating a new one,
    // so references to it stay valid.
    EXPECT_EQ(Game::current(), game);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, Restart,
    ::testing::Values(RestartCase{"Yes", kMessageYesButton, 1, State::gameInProgress},
                      RestartCase{"No", kMessageNoButton, 0, State::gamePaused}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
