/*
 * Turns a click into opening the achievements screen, once the base button's own click handling
 * has run.
 */
#include "services/ShowAchievementsButton.h"

#include "services/GPGAchievementManager.h"

namespace Brisko::GPG {

void ShowAchievementsButton::ShowAchievements() {
    GPGAchievementManager::ShowAchievements();
}

void ShowAchievementsButton::OnButtonClicked() {
    GPGButton::OnButtonClicked();
    ShowAchievements();
}

}  // namespace Brisko::GPG
