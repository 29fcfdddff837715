#pragma once
// The window that asks the player to sign in, with a switch that stops the question for good.

#include "platform/engine/Ref.h"
#include "ui/GameUIWindow.h"
#include "ui/IYesNoUIWindow.h"

class Toggle;

namespace Brisko::GPG {

/// Shown by GPGManager::RequestGPGSignIn through UIManager::ShowUIAsync; its buttons call
/// OkayButtonClicked and CancelButtonClicked, its switch ToggleClicked.
class RequestGPGSigninWindow final : public GameUIWindow, public IYesNoUIWindow {
public:
    /// The scene's request window, set when it is created.
    static inline Ref<RequestGPGSigninWindow> Instance;

    /// The "don't ask again" switch.
    Ref<Toggle> dontAskToggle;
    /// Receives the answer when the window closes.
    ResultCallback resultCallback;
    /// The window's canvas sorts at least this high when shown, so the question lies above
    /// overlays that are no screens of the shell (the mini-game's menus) and blocks them until
    /// it is answered, instead of lying beneath them and showing through the next one.
    int minimumSortingOrder = 0;

    /// True once the player has touched the switch: the request is never shown again.
    static bool DontRequestSignin();
    /// Stores 1 under "DisableGPGSignInRequest" and saves, whatever `value` is.
    static void SetDontRequestSignin(bool value);

    /// Shows the window, then sets the switch to the stored value.
    void DoShowActions(std::function<void()> callback) override;
    void SetResultCallback(ResultCallback callback) override;
    /// Hides the window and answers yes.
    void OkayButtonClicked();
    /// Hides the window and answers no.
    void CancelButtonClicked();
    /// Any change of the switch turns the request off for good.
    void ToggleClicked(bool value);

protected:
    void Awake() override;
    void OnShown() override;

private:
    void Close(bool result);
};

}  // namespace Brisko::GPG
