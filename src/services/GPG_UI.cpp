/*
 * Switches a sign-in display between offline, online and signing in as two GPGManager events
 * arrive. Awake subscribes and sets the starting look, OnEnable may replace it with the current
 * state, and Apply settles it for each sign-in result. OnDestroy drops both subscriptions.
 */
#include "services/GPG_UI.h"

#include "platform/canvas/Text.h"
#include "platform/engine/GameObject.h"
#include "services/GPGManager.h"

namespace Brisko::GPG {

namespace {

void Show(const Ref<GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

}  // namespace

void GPG_UI::SignIn() {
    GPGManager::Authenticate();
}

void GPG_UI::SignOut() {
    GPGManager::SignOut();
}

void GPG_UI::Awake() {
    // The handlers hold a Ref and test it, so an event that finds the component gone does nothing.
    Ref<GPG_UI> self(this);
    _authenticated = EventSubscription<bool>(GPGManager::OnGPGAuthenticated, [self](bool in) {
        if (self) {
            self->Apply(in);
        }
    });
    _started = EventSubscription<>(GPGManager::AuthenticationStarted, [self] {
        if (self) {
            self->ShowSigningIn();
        }
    });
    Show(offLine, true);
    Show(onLine, false);
    Show(signingIn, showSigningInInOnAwake);
    Show(signInButton, !showSigningInInOnAwake);
    Show(signOutButton, false);
}

void GPG_UI::OnEnable() {
    // With the flag set, Awake's signing-in look must stay until a result arrives; Apply would
    // hide it at once.
    if (!showSigningInInOnAwake) {
        Apply(GPGManager::IsAuthenticated());
    }
}

void GPG_UI::OnDestroy() {
    _authenticated.Reset();
    _started.Reset();
}

void GPG_UI::Apply(bool signedIn) {
    Show(signingIn, false);
    Show(offLine, !signedIn);
    Show(onLine, signedIn);
    Show(signInButton, !signedIn);
    Show(signOutButton, signedIn);
    if (playerNameText) {
        // Names are the players' own text, never markup.
        playerNameText->supportRichText = false;
        playerNameText->text = signedIn ? GPGManager::PlayerName() : std::string();
    }
}

void GPG_UI::ShowSigningIn() {
    Show(signInButton, false);
    Show(signingIn, true);
}

}  // namespace Brisko::GPG
