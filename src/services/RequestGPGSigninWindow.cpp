/*
 * Puts a yes/no question to the player and hands the answer to the stored result callback. Both
 * buttons end in Close, which hides the window before it reports, while the switch writes a
 * preference that is read back whenever the window is shown. Awake publishes the window through
 * Instance, which the class-state reset clears.
 */
#include "services/RequestGPGSigninWindow.h"

#include <utility>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Toggle.h"
#include "platform/engine/ClassState.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/GPGManager.h"
#include "ui/UIManager.h"

namespace Brisko::GPG {

namespace {

const ClassStateReset kResetInstance{[] { RequestGPGSigninWindow::Instance.Reset(); }};

}  // namespace

bool RequestGPGSigninWindow::DontRequestSignin() {
    return PlayerPrefs::GetInt(GPGManager::kDisableSignInRequestKey, 0) != 0;
}

void RequestGPGSigninWindow::SetDontRequestSignin(bool) {
    // Only ever 1: once touched, the switch cannot bring the question back.
    PlayerPrefs::SetInt(GPGManager::kDisableSignInRequestKey, 1);
    PlayerPrefs::Save();
}

void RequestGPGSigninWindow::DoShowActions(std::function<void()> callback) {
    GameUIWindow::DoShowActions(std::move(callback));
    if (dontAskToggle) {
        // Set without notifying: a notification would reach ToggleClicked, which stores 1 whatever
        // the value, so merely opening the window would turn the request off.
        dontAskToggle->SetIsOnWithoutNotify(DontRequestSignin());
    }
}

void RequestGPGSigninWindow::SetResultCallback(ResultCallback callback) {
    resultCallback = std::move(callback);
}

void RequestGPGSigninWindow::OkayButtonClicked() {
    Close(true);
}

void RequestGPGSigninWindow::CancelButtonClicked() {
    Close(false);
}

void RequestGPGSigninWindow::ToggleClicked(bool value) {
    SetDontRequestSignin(value);
}

// With no callback set, the window just closes. The callback stays stored afterwards and answers
// the next closing too, unless another replaces it.
void RequestGPGSigninWindow::Close(bool result) {
    UIManager::HideUI(this);
    // A copy: the answer may start what shows the window again.
    if (ResultCallback report = resultCallback) {
        report(result);
    }
}

void RequestGPGSigninWindow::OnShown() {
    GameUIWindow::OnShown();
    // Only ever raises the order: with a minimum of 10, a canvas at 3 goes to 10 and one at 12
    // keeps 12.
    if (Canvas* own = canvas.Get(); own != nullptr && own->sortingOrder < minimumSortingOrder) {
        own->sortingOrder = minimumSortingOrder;
    }
}

void RequestGPGSigninWindow::Awake() {
    GameUIWindow::Awake();
    Instance = this;
}

}  // namespace Brisko::GPG
