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
    const std::string asked = game->gameType->leaderboardID();
    GPGScoreManager::GetGPGHighScore(
        asked, [weakGame, asked,
                onPlayerScore = std::move(onPlayerScore)](const LeaderboardScoreData& data) {
            // The answer belongs to the game and the board that asked: a game that has gone or
            // is no longer current, or that plays another variant by now, has nothing to settle.
            auto game = weakGame.lock();
            if (!data.playerScore || !game || game != Game::current() || !game->gameType ||
                game->gameType->leaderboardID() != asked || data.leaderboardID != asked ||
                !onPlayerScore) {
                return;
            }
            onPlayerScore(*data.playerScore);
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
