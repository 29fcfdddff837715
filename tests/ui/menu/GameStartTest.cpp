// The road from a mode button to a running game: the options window, the start pause, the
// first-play instructions, and the starts that must not run (a game in the way, no game to
// play again, a mode whose game cannot be made).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/GameBlock.h"
#include "platform/canvas/Text.h"
#include "platform/canvas/Toggle.h"
#include "platform/engine/Log.h"
#include "ui/ScreenTestSupport.h"
#include "ui/menu/ChooseGameWindow.h"
#include "ui/menu/GameMenuUI.h"
#include "ui/menu/GameOptionsWindow.h"
#include "ui/menu/InstructionsWindow.h"
#include "ui/menu/MainMenuUI.h"
#include "ui/menu/MenuTestSupport.h"
#include "ui/menu/PlayAgainButton.h"
#include "ui/menu/StartGameButton.h"

namespace {

using menutest::CountingGame;
using menutest::State;

// Walks from a mode button through the options window and the start pause to a created game, and
// checks the starts that must be refused. OpenOptions clicks through the real windows, while
// ProbeStandard swaps the mode behind the Standard button so that a test can choose the game class
// and inspect the mode afterwards. A start is only pending after the tap, so the tests look at the
// state once before Wait and again after it. Game::current, GameButton::startInProgress and the
// list of raised states are shared by all steps of a test.
class GameStartTest : public menutest::MenuTest {
protected:
    /// Opens the options window for the mode button `mode` from the main menu.
    void OpenOptions(const std::string& mode) {
        Click("PlayButton");
        ASSERT_TRUE(Shown(ChooseGameWindow::Instance));
        Click("StartGame_" + mode);
        ASSERT_TRUE(Shown(GameOptionsWindow::Instance));
    }
    /// Makes the Standard button start a small probe game of class `gameClass`.
    std::shared_ptr<GameType> ProbeStandard(const std::string& gameClass = "ProbeGame") {
        auto type = Mode(3);
        type->gameClassName = gameClass;
        // The button holds this same object, so what the options window writes into the mode can
        // be read through the returned pointer.
        Find<StartGameButton>("StartGame_Standard")->gameType = type;
        return type;
    }
};

TEST_F(GameStartTest, EveryOpeningOfTheOptionsStartsFromAFreeCube) {
    // The second pass is the real check: the sphere and fixed choices made in the first one must
    // not survive the cancel.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        OpenOptions("Standard");
        GameOptionsWindow& options = *GameOptionsWindow::Instance;
        EXPECT_TRUE(options.cubeToggle->isOn());
        EXPECT_FALSE(options.sphereToggle->isOn());
        EXPECT_FALSE(options.fixedToggle->isOn());
        EXPECT_FALSE(options.isSphere());
        EXPECT_FALSE(options.isFixed());

        Click("OptionsSphereToggle");
        Click("OptionsFixedToggle");
        EXPECT_TRUE(options.isSphere());
        EXPECT_TRUE(options.isFixed());
        // Only the sphere toggle was clicked, so the cube toggle has to switch itself off: the two
        // exclude each other.
        EXPECT_FALSE(options.cubeToggle->isOn());

        Click("OptionsCancelButton");
        EXPECT_FALSE(Shown(GameOptionsWindow::Instance));
        EXPECT_TRUE(ChooseGameWindow::Instance->isInteractable());
        Click("ChooseGameCancelButton");
    }
    // Waits longer than the start pause, so a start wrongly left pending by a cancel would have
    // made its game by now.
    Wait(0.5);
    EXPECT_EQ(Game::current(), nullptr);
}

TEST_F(GameStartTest, TheSphereToggleFollowsTheMode) {
    struct Case {
        const char* mode;
        bool sphereAllowed;
    };
    const Case cases[] = {
        {"Standard", true}, {"Giant", false}, {"LimitedTime", true}, {"SpeedCube", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Checks the table against the loaded mode, so a changed asset fails here and not as a
        // toggle error further down.
        ASSERT_EQ(GameType::Load(c.mode)->allowSphereShape, c.sphereAllowed);
        OpenOptions(c.mode);
        GameOptionsWindow& options = *GameOptionsWindow::Instance;
        EXPECT_EQ(options.sphereToggle->interactable, c.sphereAllowed);
        // Where the mode forbids spheres, the click must have no effect; the two checks below
        // expect the shape to stay a cube.
        Click("OptionsSphereToggle");
        EXPECT_EQ(options.isSphere(), c.sphereAllowed);
        EXPECT_EQ(options.sphereToggle->isOn(), c.sphereAllowed);
        Click("OptionsCancelButton");
        Click("ChooseGameCancelButton");
    }
}

TEST_F(GameStartTest, TheChosenOptionsGoIntoTheMode) {
    auto type = ProbeStandard();
    // Starts from false, so the true seen later must come from the toggle.
    type->isFixed = false;
    OpenOptions("Standard");
    Click("OptionsSphereToggle");
    Click("OptionsFixedToggle");
    Click("OptionsPlayButton");
    EXPECT_TRUE(type->isSphere);
    EXPECT_TRUE(type->isFixed);
    EXPECT_EQ(Game::current(), nullptr) << "the game is made only after the start pause";
    Wait(0.3);
    ASSERT_NE(Game::current(), nullptr);
    EXPECT_EQ(Game::current()->gameType, type);
}

TEST_F(GameStartTest, AFirstPlayOpensTheInstructionsOverTheMenuAndClosesIntoTheGame) {
    ProbeStandard();
    OpenOptions("Standard");
    Click("OptionsPlayButton");
    // Forgets the states raised on the way here, so the list holds only what the start itself
    // brings.
    raised.clear();
    Wait(0.3);

    // The game asked for gameInProgress and then instructions in one frame: only the second
    // became current, over the screens that were showing.
    ASSERT_NE(Game::current(), nullptr);
    EXPECT_EQ(raised, std::vector<State>{State::instructions});
    EXPECT_EQ(UIManager::GetState(), State::instructions);
    EXPECT_TRUE(Shown(MainMenuUI::Instance));
    EXPECT_TRUE(Shown(ChooseGameWindow::Instance));
    EXPECT_TRUE(Shown(InstructionsWindow::Instance));
    EXPECT_FALSE(Shown(GameMenuUI::Instance));
    EXPECT_EQ(InstructionsWindow::Instance->gameNameText->text, "Game: Standard");
    // Searching backwards from position 0 can match only at the start of the text, so a result of
    // 0 means the text begins with this sentence, whatever follows it.
    EXPECT_EQ(InstructionsWindow::Instance->instructionsText->text.rfind(
                  "Select pairs of matching cubes until there are none left.", 0),
              0u);

    Click("InstructionsCloseButton");
    // A requested state becomes current with a frame, not within the click, so one has to run
    // before the state is read.
    blocktest::Frames(1);
    EXPECT_EQ(UIManager::GetState(), State::gameInProgress);
    EXPECT_EQ(raised, (std::vector<State>{State::instructions, State::gameInProgress}));
    EXPECT_TRUE(Shown(GameMenuUI::Instance));
    EXPECT_FALSE(Shown(InstructionsWindow::Instance));
    EXPECT_FALSE(Shown(MainMenuUI::Instance));
    EXPECT_FALSE(Shown(ChooseGameWindow::Instance));
}

TEST_F(GameStartTest, AStartOverAnExistingGameSavesAndDisposesItFirst) {
    auto oldType = Mode(3);
    oldType->gameClassName = "CountingGame";
    // The static cast is unchecked and holds only because the class name set above makes the game
    // a CountingGame.
    auto old = std::static_pointer_cast<CountingGame>(Start(oldType));
    UIManager::SetState(State::gameOverChoices);
    blocktest::Frames(1);
    auto type = ProbeStandard();
    // No options window opens on this route, so nothing may reset the flag; it is checked again
    // after the start.
    type->isSphere = true;
    StartGameButton& button = *Find<StartGameButton>("StartGame_Standard");

    // The game-over choices start at once (keeping the mode's own shape options), and a second tap
    // within the pause is ignored.
    button.StartGame();
    button.StartGame();
    EXPECT_TRUE(GameButton::startInProgress());
    // During the pause the old game is still current and untouched. Saving and disposing belong to
    // the moment the new game is made.
    EXPECT_EQ(Game::current(), old);
    EXPECT_EQ(old->disposals, 0);
    Wait(0.3);

    EXPECT_EQ(old->saves, 1);
    EXPECT_EQ(old->disposals, 1);
    // The old game must have let go of its block, while the new one has its own, as checked below.
    EXPECT_FALSE(old->gameBlock);
    ASSERT_NE(Game::current(), nullptr);
    EXPECT_NE(Game::current(), old);
    EXPECT_EQ(Game::current()->gameType, type);
    EXPECT_TRUE(type->isSphere);
    EXPECT_TRUE(Game::current()->gameBlock);
    // One for the old game and one for both taps together; a second tap that counted would make it
    // 3.
    EXPECT_EQ(gamesCreated, 2);
    EXPECT_FALSE(GameButton::startInProgress());
}

TEST_F(GameStartTest, TapsDuringTheStartPauseAreIgnored) {
    auto type = ProbeStandard();
    OpenOptions("Standard");
    Click("OptionsPlayButton");
    ASSERT_TRUE(GameButton::startInProgress());
    // The choice window still shows during the pause, so the button can be hit; opening the
    // options now would put a window over a game about to start.
    Click("StartGame_Giant");
    EXPECT_FALSE(Shown(GameOptionsWindow::Instance));
    Wait(0.3);
    // Counted after the pause, so a second start queued by the ignored tap would show up as 2.
    EXPECT_EQ(gamesCreated, 1);
    ASSERT_NE(Game::current(), nullptr);
    EXPECT_EQ(Game::current()->gameType, type);
}

TEST_F(GameStartTest, AModeWhoseGameCannotBeMadeLeavesTheChoiceOpen) {
    auto type = ProbeStandard("NoSuchGame");
    type->assetName = "Broken";
    // Capturing starts before the click, because the message is logged when the pause ends inside
    // Wait.
    ScopedLogCapture log;
    OpenOptions("Standard");
    Click("OptionsPlayButton");
    Wait(0.3);

    EXPECT_TRUE(log->Contains("Unable to create game Broken"));
    EXPECT_EQ(Game::current(), nullptr);
    // The failed start must also clear the pending flag, or later taps would be ignored as if a
    // start were still running.
    EXPECT_FALSE(GameButton::startInProgress());
    EXPECT_EQ(UIManager::GetState(), State::mainMenu);
    EXPECT_TRUE(Shown(ChooseGameWindow::Instance));
    EXPECT_TRUE(ChooseGameWindow::Instance->isInteractable());
    auto names = UiAutomation::InteractableNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "StartGame_Giant"), names.end());
    // PlayButton belongs to the main menu, which the open choice window still covers, so it must
    // be missing from the names while the mode buttons are listed.
    EXPECT_EQ(std::find(names.begin(), names.end(), "PlayButton"), names.end());

    // The player can pick again.
    Click("StartGame_Giant");
    EXPECT_TRUE(Shown(GameOptionsWindow::Instance));
}

TEST_F(GameStartTest, PlayAgainNeedsAGameAtTheTapAndAfterThePause) {
    struct Case {
        const char* name;
        bool gameAtTap;
        bool disposedDuringPause;
        int restarts;
        bool windowShownAfter;
    };
    // The last row separates closing the window from restarting: the game exists at the tap, so
    // the window closes, but it is gone when the pause ends, so no restart follows. Without a game
    // at the tap, the window stays.
    const Case cases[] = {
        {"restarts the current game", true, false, 1, false},
        {"no game: nothing happens", false, false, 0, true},
        {"game gone in the pause", true, true, 0, false},
    };
    auto& window = screentest::MakeScreen<screentest::TestWindow>("GameOverChoices");
    // The button sits under the window's transform, which ties it to the window whose visibility
    // is checked below.
    GameObject& buttonObject = GameObject::Create("PlayAgainButton", &window.transform());
    PlayAgainButton& button = buttonObject.AddComponent<PlayAgainButton>();
    int restarts = 0;
    // The lambda counts into a local by reference, so the subscription is declared after the
    // counter and is destroyed before it.
    EventSubscription<Game&> restarted(Game::GameRestarted, [&](Game&) { ++restarts; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One subscription serves all rows, so the count starts again for each.
        restarts = 0;
        std::shared_ptr<blocktest::ProbeGame> game;
        if (c.gameAtTap) {
            game = Start(Mode(3));
        }
        UIManager::ShowUI(&window);
        // Calls the action directly, so the row without a game reaches the button's own check.
        button.DoGameStartAction();
        if (c.disposedDuringPause) {
            game->Dispose();
        }
        Wait(0.3);
        EXPECT_EQ(restarts, c.restarts);
        EXPECT_EQ(window.isShown(), c.windowShownAfter);
        EXPECT_FALSE(GameButton::startInProgress());
        // Rows that leave a game running dispose it here; otherwise the row without a game would
        // find one at its tap.
        if (Game::current()) {
            Game::current()->Dispose();
        }
        // Hides the window for the next row, needed after the row that leaves it showing.
        UIManager::HideUI(&window);
    }
}

}  // namespace
