#pragma once
// The main menu's button that opens the achievements screen; usable while signed in.

#include "services/GPGButton.h"

namespace Brisko::GPG {

class ShowAchievementsButton final : public GPGButton {
public:
    /// Opens the service's achievements screen.
    void ShowAchievements();

protected:
    void OnButtonClicked() override;
};

}  // namespace Brisko::GPG
