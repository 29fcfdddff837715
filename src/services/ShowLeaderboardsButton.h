#pragma once
// The main menu's button that opens the leaderboard screens; usable while signed in.

#include <string>

#include "services/GPGButton.h"

namespace Brisko::GPG {

class ShowLeaderboardsButton final : public GPGButton {
public:
    /// Opens the screen of every leaderboard.
    void ShowAllLeaderBoards();
    /// Opens one leaderboard's screen.
    void ShowLeaderBoard(const std::string& leaderboardID);

protected:
    void OnButtonClicked() override;
};

}  // namespace Brisko::GPG
