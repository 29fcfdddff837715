#pragma once
// The sign-in manager: the game's one door to the player's Play Games account and its state.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace Brisko::GPG {

/// One component of the first scene. Signing in and out, asking the player to sign in, and
/// announcing every change of the signed-in state go through it, to the run's play-games
/// client (without one, every attempt ends signed out).
///
/// One sign-in attempt runs at a time: a request while one runs joins it.
class GPGManager final : public Component {
public:
    /// Answer of a sign-in request: whether the player is signed in.
    using SignInCallback = std::function<void(bool signedIn)>;
    /// One identifier constant: its name and the service's identifier string.
    using GPGConstant = std::pair<std::string, std::string>;

    /// Preference key that, above 0, stops the sign-in request for good.
    static constexpr std::string_view kDisableSignInRequestKey = "DisableGPGSignInRequest";
    /// The authored record of the game's Play Games identifier constants.
    static constexpr std::string_view kConstantsRecord = "GPGSIds";

    /// The live manager (a second one destroys itself when created).
    static inline Ref<GPGManager> Instance;
    /// Raised one frame after every sign-in attempt and every sign-out.
    static inline Event<bool> OnGPGAuthenticated{ClassWideEvent{}};
    /// Raised when the player starts an interactive sign-in.
    static inline Event<> AuthenticationStarted{ClassWideEvent{}};

    /// Whether the player is signed in to the service (read from the client).
    static bool IsAuthenticated();
    /// The signed-in player's identifier, or empty.
    static std::string PlayerId();
    /// The signed-in player's display name, or empty.
    static std::string PlayerName();
    /// True while a sign-in attempt waits for the service.
    static bool IsSigningIn();
    /// The identifier table, in declaration order; empty until the manager is created.
    static const std::vector<GPGConstant>& GPGConstants();
    /// True once the sign-in request has been put to the player during this run.
    static bool alreadyRequestedThisSession();

    /// Whether the player has turned the sign-in request off for good.
    static bool DontRequestSignin();

    /// Starts an interactive sign-in, then raises `AuthenticationStarted`.
    static void Authenticate();
    /// Signs out; `OnGPGAuthenticated(false)` follows one frame later.
    static void SignOut();
    /// Asks the player to sign in when allowed and reports the outcome to `callback` (which may
    /// be empty).
    void RequestGPGSignIn(SignInCallback callback);
    /// Builds the identifier table from the game's Play Games identifiers, in their order.
    static std::vector<GPGConstant> GetGPGSConstants();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

protected:
    /// Ends every sign-in attempt: the outcome is announced one frame later.
    static void AuthenticateCallback(bool result);

private:
    /// Starts an attempt, or joins the one running; `then` runs after AuthenticateCallback.
    static void StartAttempt(bool silent, SignInCallback then);
};

}  // namespace Brisko::GPG
