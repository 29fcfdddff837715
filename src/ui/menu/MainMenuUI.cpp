/*
 * Runs the main menu's actions: opening the choose-game window, asking before exit, and paying a
 * test reward when developer actions are on. Awake makes the menu the screen of its state. Leaving
 * injects a Quit event into the input instead of ending the process here.
 */
#include "ui/menu/MainMenuUI.h"

#include "collection/Bank.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "ui/UIManager.h"
#include "ui/endgame/ExitGameWindow.h"
#include "ui/menu/ChooseGameWindow.h"

namespace {

#ifdef NDEBUG
constexpr bool kDeveloperActionsByDefault = false;
#else
constexpr bool kDeveloperActionsByDefault = true;
#endif

// Puts the flag back to the build's default as well, so a developer's switch does not outlive a
// reset.
const ClassStateReset kResetMenu{[] {
    MainMenuUI::Instance.Reset();
    MainMenuUI::developerActionsEnabled = kDeveloperActionsByDefault;
}};

}  // namespace

bool MainMenuUI::developerActionsEnabled = kDeveloperActionsByDefault;

void MainMenuUI::ShowChooseGameWindow() {
    UIManager::ShowUI(ChooseGameWindow::Instance);
}

void MainMenuUI::ExitGame() {
    UIManager::ShowUIAsync(ExitGameWindow::Instance, [](bool leave) {
        if (leave) {
            QuitApplication();
        }
    });
}

void MainMenuUI::TestButtonClicked() {
    if (!developerActionsEnabled) {
        Log::Warning("Developer actions are off; the test reward was not paid");
        return;
    }
    Bank::AddCoins(500, true);
    Bank::AddFragments(50, true);
}

void MainMenuUI::QuitApplication() {
    InputEvent quit{};
    quit.type = InputEvent::Type::Quit;
    Input::Inject(quit);
}

void MainMenuUI::Awake() {
    GameUI::Awake();
    Instance = this;
    UIManager::SetStateScreen(UIManager::State::mainMenu, this);
}
