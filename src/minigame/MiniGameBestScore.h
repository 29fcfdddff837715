#pragma once
// The mini-game's best score on this device: kept in the preference store under the
// mini-game's leaderboard id, so it outlasts a "play again" and a restart of the game.

namespace Brisko::MiniGame {

/// The best final score stored so far (0 when none is).
float StoredBestScore();

/// Stores `score` as the best when it beats the stored one, and saves the store at once.
void StoreBestScore(float score);

}  // namespace Brisko::MiniGame
