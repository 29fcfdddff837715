// The sign-in wait runs on the block so that it ends when the game's block goes.

#include "core/LeaderboardLookup.h"

#include <memory>
#include <string>
#include <utility>

#include "core/Game.h"
#include "core/GameBlock.h"
#include "platform/engine/Routine.h"
#include "services/GPGManager.h"
#include "services/GPGScoreManager.h"

using Brisko::GPG::GPGManager;
using Brisko::GPG::GPGScoreManager;
using Brisko::GPG::LeaderboardScoreData;

namespace {

Routine WaitForSignIn(std::weak_ptr<Game> weakGame,
                      std::function<void(int64_t playerScore)> onPlayerScore) {
    while (!GPGManager::IsAuthenticated()) {
        co_await NextFrame{};
    }
    auto game = weakGame.lock();
    if (!game || !game->gameType) {
        co_return;
    }
    game->waitingForAuthentication = false;
    GPGScoreManager::GetGPGHighScore(
        game->gameType->leaderboardID(),
        [weakGame, onPlayerScore = std::move(onPlayerScore)](const LeaderboardScoreData& data) {
            // The answer may come after the game has gone; then there is nothing to settle.
            if (data.playerScore && !weakGame.expired() && onPlayerScore) {
                onPlayerScore(*data.playerScore);
            }
        });
}

}  // namespace

void StartLeaderboardLookup(Game& game, std::function<void(int64_t playerScore)> onPlayerScore) {
    if (game.waitingForAuthentication || !game.gameBlock) {
        return;
    }
    game.waitingForAuthentication = true;
    game.gameBlock->StartCoroutine(WaitForSignIn(game.weak_from_this(), std::move(onPlayerScore)));
}
