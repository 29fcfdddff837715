#pragma once
// The sign-in indicator: offline, online or signing in, with sign-in and sign-out buttons.

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

class GameObject;
class Text;

namespace Brisko::GPG {

/// Follows the signed-in state through GPGManager's events. Every display object may be
/// absent; an absent one is skipped. Its buttons call SignIn and SignOut.
class GPG_UI final : public Component {
public:
    Ref<GameObject> offLine;
    Ref<GameObject> onLine;
    Ref<GameObject> signingIn;
    Ref<GameObject> signOutButton;
    Ref<GameObject> signInButton;
    /// Shows the signing-in display from creation until the first sign-in result.
    bool showSigningInInOnAwake = false;
    /// Shows the signed-in player's name (may be absent).
    Ref<Text> playerNameText;

    /// Starts an interactive sign-in.
    void SignIn();
    /// Signs out.
    void SignOut();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void Apply(bool signedIn);
    void ShowSigningIn();

    EventSubscription<bool> _authenticated;
    EventSubscription<> _started;
};

}  // namespace Brisko::GPG
