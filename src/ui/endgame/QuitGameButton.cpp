#include "ui/endgame/QuitGameButton.h"

#include <memory>

#include "core/Game.h"
#include "core/GameResume.h"
#include "core/GameStatistics.h"
#include "ui/MessageDialogWindow.h"
#include "ui/UIManager.h"

namespace {

using State = UIManager::State;

void LeaveGame(bool save) {
    // A copy: disposing the game clears Game::current.
    if (std::shared_ptr<Game> game = Game::current()) {
        // Leaving from the game-over choices ends nothing: that game's run already counted.
        GameStatistics::GameAbandoned(*game);
        if (save) {
            game->SaveGameState();
            // An abandoned game is not offered again.
            GameResume::Discard();
        }
        game->Dispose();
    }
    UIManager::SetState(State::mainMenu);
}

}  // namespace

void QuitGameButton::OnButtonClicked() {
    UIButton::OnButtonClicked();
    if (UIManager::GetState() == State::gameOverChoices) {
        LeaveGame(false);
        return;
    }
    if (MessageDialogWindow::Instance) {
        MessageDialogWindow::Instance->SetMessage("Abandon current game and return to main menu?");
    }
    UIManager::ShowUIAsync(MessageDialogWindow::Instance, [](bool yes) {
        if (yes) {
            LeaveGame(true);
        }
    });
}
