#include "services/ShowAchievementsButton.h"

#include "services/AchievementsWindow.h"
#include "services/GPGManager.h"

namespace Brisko::GPG {

void ShowAchievementsButton::ShowAchievements() {
    // A desktop has no platform overlay: the game draws the service's screen itself.
    if (GPGManager::IsAuthenticated() && AchievementsWindow::Instance) {
        AchievementsWindow::Instance->Show();
    }
}

void ShowAchievementsButton::OnButtonClicked() {
    GPGButton::OnButtonClicked();
    ShowAchievements();
}

}  // namespace Brisko::GPG
