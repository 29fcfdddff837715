/*
 * Puts a yes-or-no question before the restart. The interactable test sits in OnButtonClicked
 * alone, so a direct call to AskAndRestart asks whatever the button's condition.
 */
#include "ui/endgame/RestartGameButton.h"

#include "core/Game.h"
#include "platform/canvas/Selectable.h"
#include "platform/engine/GameObject.h"
#include "ui/MessageDialogWindow.h"
#include "ui/UIManager.h"

void RestartGameButton::OnButtonClicked() {
    UIButton::OnButtonClicked();
    if (const Selectable* control = gameObject().GetComponent<Selectable>();
        control != nullptr && !control->IsInteractable()) {
        return;
    }
    AskAndRestart();
}

void RestartGameButton::AskAndRestart() {
    if (MessageDialogWindow::Instance) {
        MessageDialogWindow::Instance->SetMessage("Restart game?");
    }
    UIManager::ShowUIAsync(MessageDialogWindow::Instance, [](bool yes) {
        // The game may have gone while the question was open.
        if (yes && Game::current()) {
            // A copy, so the game stays alive through RestartGame even if Game::current changes
            // during the call.
            std::shared_ptr<Game> game = Game::current();
            game->RestartGame();
        }
    });
}
