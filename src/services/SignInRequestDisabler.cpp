/*
 * Reads and sets the preference that turns the sign-in request off; nothing here clears it, so
 * switching the toggle off again leaves a stored 1 in place.
 */
#include "services/SignInRequestDisabler.h"

#include "platform/canvas/Toggle.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/GPGManager.h"

namespace Brisko::GPG {

bool SignInRequestDisabler::isDisabled() {
    return PlayerPrefs::GetInt(GPGManager::kDisableSignInRequestKey, 0) > 0;
}

void SignInRequestDisabler::CheckDisable() {
    if (toggle && toggle->isOn()) {
        PlayerPrefs::SetInt(GPGManager::kDisableSignInRequestKey, 1);
    }
    PlayerPrefs::Save();
}

}  // namespace Brisko::GPG
