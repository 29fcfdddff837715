#include "ui/menu/StartGameButton.h"

#include <string>

#include "core/Game.h"
#include "core/GameType.h"
#include "platform/engine/Log.h"
#include "platform/engine/QuietWork.h"
#include "platform/gfx/Renderer.h"
#include "ui/CoroutineHost.h"
#include "ui/menu/GameOptionsWindow.h"

namespace {

Routine CreateAfterPause(WaitSeconds pause, std::shared_ptr<GameType> gameType) {
    GameButton::StartGuard running;
    co_await pause;
    // The game a start replaces goes the way quitting takes it; left current, its emptied
    // block would decide the new game's status.
    if (std::shared_ptr<Game> previous = Game::current()) {
        previous->SaveGameState();
        previous->Dispose();
    }
    if (std::shared_ptr<Game> game = gameType->CreateGameInstance()) {
        game->CreateGame(gameType);
    } else {
        Log::Error("Unable to create game " + gameType->assetName);
    }
}

}  // namespace

std::string StartGameButton::GameName() const {
    return gameType ? gameType->assetName : std::string();
}

bool StartGameButton::AllowSphere() const {
    return gameType && gameType->allowSphereShape;
}

void StartGameButton::DoGameStartAction() {
    if (startInProgress()) {
        return;
    }
    if (!gameType) {
        Log::Error("Unable to create game " + name());
        return;
    }
    // Only an answer on the options window changes the shape: a start from the game-over
    // choices keeps the mode's last options (the toggles may still hold another mode's).
    if (optionsChosen() && GameOptionsWindow::Instance) {
        const GameOptionsWindow& options = *GameOptionsWindow::Instance;
        gameType->isSphere = options.isSphere();
        gameType->isFixed = options.isFixed();
    }
    // A start before the menus had a quiet moment uploads the block's pictures and prepares
    // what its first frame needs within the pause.
    Renderer::Current().PreparePending();
    QuietWork::RunPending();
    CoroutineHost::StartCR(
        CreateAfterPause(wait != nullptr ? *wait : WaitSeconds{kStartDelay}, gameType));
}
