// Registering one mode's interface parts and showing them only during that mode's games.

#include "core/GameSpecificUIParts.h"

#include "core/Game.h"
#include "core/GameType.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/GameObject.h"

namespace {
std::map<std::string, Ref<GameSpecificUIParts>>& Registered() {
    static std::map<std::string, Ref<GameSpecificUIParts>> registered;
    return registered;
}

ClassStateReset resetRegistered{[] { Registered().clear(); }};
}  // namespace

const std::map<std::string, Ref<GameSpecificUIParts>>& GameSpecificUIParts::registeredUIs() {
    return Registered();
}

GameSpecificUIParts* GameSpecificUIParts::RegisteredFor(const GameType& type) {
    auto found = Registered().find(type.assetName);
    return found == Registered().end() ? nullptr : found->second.Get();
}

void GameSpecificUIParts::Awake() {
    _gameCreatedToken = Game::GameCreated.Subscribe([this](Game&) { ShowForCurrentGame(); });
    if (gameType) {
        // A later object for the same mode replaces an earlier one.
        Registered()[gameType->assetName] = Ref<GameSpecificUIParts>(*this);
    }
    // The scene's other objects (and perhaps a game) exist by the next frame.
    _firstLook = DelayedCall::SkipFrames(
        1,
        [self = Ref<GameSpecificUIParts>(*this)] {
            if (self) {
                self->ShowForCurrentGame();
            }
        },
        this);
}

void GameSpecificUIParts::ShowForCurrentGame() {
    const auto& game = Game::current();
    const bool ours =
        game && game->gameType && gameType && game->gameType->assetName == gameType->assetName;
    gameObject().SetActive(ours);
}

void GameSpecificUIParts::OnDestroy() {
    // The registration stays; its handle reads as gone from now on.
    Game::GameCreated.Unsubscribe(_gameCreatedToken);
    DelayedCall::Cancel(_firstLook);
}
