/*
 * Opens leaderboard screens through the score manager; a click runs the base handling first, then
 * asks for "all" instead of one board's ID.
 */
#include "services/ShowLeaderboardsButton.h"

#include "services/GPGScoreManager.h"

namespace Brisko::GPG {

void ShowLeaderboardsButton::ShowAllLeaderBoards() {
    GPGScoreManager::ShowLeaderBoard("all");
}

void ShowLeaderboardsButton::ShowLeaderBoard(const std::string& leaderboardID) {
    GPGScoreManager::ShowLeaderBoard(leaderboardID);
}

void ShowLeaderboardsButton::OnButtonClicked() {
    GPGButton::OnButtonClicked();
    ShowAllLeaderBoards();
}

}  // namespace Brisko::GPG
