#pragma once
// The play-games pieces of the main scene: the sign-in indicator on the main menu and the
// window that asks the player to sign in.

class Scene;
class Transform;

/// Object names the automation driver clicks (and tests look up).
namespace playgames_screens {
inline constexpr const char* kSignInButton = "SignInButton";
inline constexpr const char* kSignOutButton = "SignOutButton";
inline constexpr const char* kIndicator = "SignInIndicator";
inline constexpr const char* kRequestYesButton = "SignInRequestYesButton";
inline constexpr const char* kRequestNoButton = "SignInRequestNoButton";
inline constexpr const char* kRequestDontAskToggle = "SignInRequestDontAsk";
inline constexpr const char* kAccountKeepButton = "AccountKeepButton";
inline constexpr const char* kAccountLoadButton = "AccountLoadButton";
}  // namespace playgames_screens

/// Puts the sign-in indicator (offline, signing in, or online with the player's name, and the
/// sign-in or sign-out button) in the top-left corner of the main menu's `screen`.
void BuildSignInIndicator(Transform& screen);
/// The sign-in request window, with its "don't ask again" switch, on its own canvas.
void BuildSignInRequestWindow(Scene& scene);
/// The question when another account signs in (keep this device's progress or load the
/// account's), on its own canvas.
void BuildAccountChoiceWindow(Scene& scene);
