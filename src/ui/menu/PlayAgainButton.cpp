/*
 * Restarts the current game after a short pause, first hiding the screen the button sits on.
 */
#include "ui/menu/PlayAgainButton.h"

#include "core/Game.h"
#include "core/GameType.h"
#include "platform/engine/GameObject.h"
#include "ui/CoroutineHost.h"
#include "ui/GameUI.h"
#include "ui/UIManager.h"

namespace {

// Takes the pause by value, so the coroutine holds its own copy across the suspension.
Routine RestartAfterPause(WaitSeconds pause) {
    GameButton::StartGuard running;
    co_await pause;
    // The game may have gone during the pause.
    if (const std::shared_ptr<Game>& game = Game::current()) {
        game->RestartGame();
    }
}

}  // namespace

bool PlayAgainButton::AllowSphere() const {
    const std::shared_ptr<Game>& game = Game::current();
    return game && game->gameType && game->gameType->allowSphereShape;
}

void PlayAgainButton::DoGameStartAction() {
    // Checked again here because the guard is taken only when the routine runs, so two taps may
    // both get this far.
    if (startInProgress() || !Game::current()) {
        return;
    }
    if (GameUI* screen = gameObject().GetComponentInParent<GameUI>()) {
        UIManager::HideUI(screen);
    }
    CoroutineHost::StartCR(RestartAfterPause(wait != nullptr ? *wait : WaitSeconds{kStartDelay}));
}
