#pragma once
// Where a won game goes next once its window closes, shared by the two won windows.

#include "core/Game.h"
#include "ui/UIManager.h"

namespace endgame {

/// The state after a won window: the high-score window for a new record, else the treasure
/// chest; a result that is not legal skips both for the game-over choices.
UIManager::State NextStateAfterWin(const Game::SetScoreResult& result, bool isRecord);

}  // namespace endgame
