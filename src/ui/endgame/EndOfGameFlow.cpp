/*
 * Tests legality before the record, so a result that is not legal never reaches the high-score
 * window, even with isRecord true.
 */
#include "ui/endgame/EndOfGameFlow.h"

namespace endgame {

UIManager::State NextStateAfterWin(const Game::SetScoreResult& result, bool isRecord) {
    if (!result.isLegal) {
        return UIManager::State::gameOverChoices;
    }
    return isRecord ? UIManager::State::hiScore : UIManager::State::treasureChest;
}

}  // namespace endgame
