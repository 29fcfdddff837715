#pragma once
// Waiting for a Play Games sign-in, then reading the player's own entry on a mode's leaderboard.

#include <cstdint>
#include <functional>

class Game;

/// Unless a look-up of `game` is already waiting, starts one on the game's block: once a frame
/// it checks for a sign-in; once signed in it reads the player's entry on the mode's current
/// leaderboard and hands a player score to `onPlayerScore` (an answer without one is ignored).
/// The look-up ends with the block.
void StartLeaderboardLookup(Game& game, std::function<void(int64_t playerScore)> onPlayerScore);
