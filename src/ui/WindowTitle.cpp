#include "ui/WindowTitle.h"

#include "core/Game.h"
#include "platform/gfx/Renderer.h"
#include "ui/StringExtensions.h"
#include "ui/UIManager.h"

namespace {

/// The mode of the game under way, or null on a screen without one.
const GameType* RunningType() {
    const auto& game = Game::current();
    const UIManager::State state = UIManager::GetState();
    const bool running = game && game->gameType && state != UIManager::State::mainMenu &&
                         state != UIManager::State::compendium &&
                         state != UIManager::State::miniGame;
    return running ? game->gameType.get() : nullptr;
}

}  // namespace

std::string WindowTitle::Current() {
    const GameType* type = RunningType();
    if (type == nullptr) {
        return "Lustrane";
    }
    return "Lustrane \u2014 " + StringExtensions::SplitCamelCase(type->assetName);
}

void WindowTitle::LateUpdate() {
    // The title is built only when the mode it names changes, so a frame makes no string.
    const GameType* type = RunningType();
    const std::string& mode = type != nullptr ? type->assetName : _titledMode;
    Renderer& renderer = Renderer::Current();
    if (!_title.empty() && renderer.title() == _title && (type != nullptr) == _titledRunning &&
        mode == _titledMode) {
        return;
    }
    _title = Current();
    renderer.SetTitle(_title);
    _titledRunning = type != nullptr;
    if (type != nullptr) {
        _titledMode = type->assetName;
    }
}
