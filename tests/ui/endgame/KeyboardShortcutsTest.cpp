// Esc backs out of the top window or pauses a running game; Enter answers yes.
#include "ui/KeyboardShortcuts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "EndGameTestSupport.h"
#include "platform/canvas/Text.h"
#include "platform/input/Input.h"
#include "ui/MessageDialogWindow.h"
#include "ui/endgame/ExitGameWindow.h"
#include "ui/endgame/GamePausedUIWindow.h"

namespace {

using endgametest::EndGameTest;
using endgametest::State;

// Feeds Escape and Enter through the input layer and checks what they do to the UI state and to
// the window on top. Press injects a key and then runs two frames, so the expectations after it
// see the state once the key has been handled. The plain tests cover pausing, the bare main menu
// and a question asked over a paused game, while KeyAnswers runs one body over a table of window,
// key and expected answer.
void Press(Key key) {
    Input::InjectKey(key);
    blocktest::Frames(2);
}

TEST_F(EndGameTest, EscPausesARunningGameAndEscAgainResumes) {
    StartGame();
    Press(Key::Escape);
    EXPECT_EQ(UIManager::GetState(), State::gamePaused);
    EXPECT_TRUE(GamePausedUIWindow::Instance->isShown());
    Press(Key::Escape);
    EXPECT_EQ(UIManager::GetState(), State::gameInProgress);
    EXPECT_FALSE(GamePausedUIWindow::Instance->isShown());
}

TEST_F(EndGameTest, EnterAndEscDoNothingOnTheBareMainMenu) {
    // Drops the states recorded before this point, so the empty check below covers the two key
    // presses alone.
    raised.clear();
    Press(Key::Escape);
    Press(Key::Enter);
    EXPECT_EQ(UIManager::GetState(), State::mainMenu);
    EXPECT_TRUE(raised.empty());
}

struct AnswerCase {
    const char* name;
    Key key;
    bool exitWindow;
    bool answer;
};

class KeyAnswers : public EndGameTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(KeyAnswers, TheKeyAnswersTheQuestionOnTop) {
    const AnswerCase& c = GetParam();
    // Stays empty until the window calls back, which keeps "not answered" apart from "answered
    // no".
    std::optional<bool> answer;
    auto record = [&answer](bool yes) { answer = yes; };
    Ref<GameUI> shown;
    if (c.exitWindow) {
        UIManager::ShowUIAsync(ExitGameWindow::Instance, record);
        shown = ExitGameWindow::Instance;
    } else {
        MessageDialogWindow::Instance->SetMessage("Restart game?");
        UIManager::ShowUIAsync(MessageDialogWindow::Instance, record);
        shown = MessageDialogWindow::Instance;
    }
    // The key must meet the window under test; with another one on top, the checks below would say
    // nothing about this question.
    ASSERT_EQ(KeyboardShortcuts::TopWindow(), shown);

    Press(c.key);

    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, c.answer);
    EXPECT_FALSE(shown->isShown());
    EXPECT_TRUE(mainMenu->isInteractable());
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyAnswers,
                         ::testing::Values(AnswerCase{"EnterOnMessage", Key::Enter, false, true},
                                           AnswerCase{"EscOnMessage", Key::Escape, false, false},
                                           AnswerCase{"EnterOnExit", Key::Enter, true, true},
                                           AnswerCase{"EscOnExit", Key::Escape, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EndGameTest, EscOnTheRestartQuestionAnswersNoAndKeepsThePause) {
    StartGame();
    Press(Key::Escape);
    Click(kPauseRestartButton);
    ASSERT_TRUE(MessageDialogWindow::Instance->isShown());
    EXPECT_EQ(MessageDialogWindow::Instance->messageText->text, "Restart game?");
    Press(Key::Escape);
    // One Escape may close the question only. Had the same press also reached the pause window,
    // the game would have resumed, as in the first test, and the state would be gameInProgress.
    EXPECT_FALSE(MessageDialogWindow::Instance->isShown());
    EXPECT_EQ(UIManager::GetState(), State::gamePaused);
    EXPECT_TRUE(GamePausedUIWindow::Instance->isInteractable());
}

}  // namespace
