#include "ui/WindowTitle.h"

#include "core/Game.h"
#include "platform/gfx/Renderer.h"
#include "ui/StringExtensions.h"
#include "ui/UIManager.h"

std::string WindowTitle::Current() {
    const auto& game = Game::current();
    const UIManager::State state = UIManager::GetState();
    const bool running = game && game->gameType && state != UIManager::State::mainMenu &&
                         state != UIManager::State::compendium &&
                         state != UIManager::State::miniGame;
    if (!running) {
        return "Lustrane";
    }
    return "Lustrane \u2014 " + StringExtensions::SplitCamelCase(game->gameType->assetName);
}

void WindowTitle::LateUpdate() {
    Renderer::Current().SetTitle(Current());
}
