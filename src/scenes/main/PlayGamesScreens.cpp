// Layout of the play-games pieces. Sizes are canvas units (see MenuScreens.cpp): the indicator
// keeps to the main menu's top-left corner, the request window to 740 units of width.

#include "scenes/main/PlayGamesScreens.h"

#include <string>

#include "persistence/CloudAccountChoiceWindow.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/canvas/Toggle.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "scenes/main/MenuPlacement.h"
#include "scenes/main/UiKit.h"
#include "scenes/minigame/MiniGameInterface.h"
#include "services/GPG_UI.h"
#include "services/RequestGPGSigninWindow.h"
#include "ui/UIButton.h"

namespace {

using namespace playgames_screens;

constexpr float kCaptionSize = 34;
// The settings and statistics buttons hold the top-right corner: 40 in from the edge, two
// round buttons of 120 with 60 between their centres' reach, and a gap before them.
constexpr float kRightCorner = 40 + 120 + 20 + 120 + 24;
constexpr float kStatusSize = 30;
constexpr float kWindowTextSize = 34;

/// One state of the indicator: its icon and text, filling the status area; returns its object.
GameObject& StatusLine(const std::string& name, Transform& area, const std::string& icon,
                       const std::string& caption, const Color& color, Text** textOut = nullptr) {
    RectTransform& line = kit::Filling(name, area);
    RectTransform& iconRect =
        kit::Element(name + " Icon", line.transform(), {0, 0.5f}, {0, 0}, {72, 72});
    kit::Picture(iconRect, icon);
    RectTransform& textRect =
        kit::Element(name + " Label", line.transform(), {0, 0.5f}, {88, 0}, {300, 80});
    Text& text = kit::Label(name + " Text", textRect.transform(), caption, kStatusSize,
                            TextAnchor::MiddleLeft, color);
    text.wrap = false;
    if (textOut != nullptr) {
        *textOut = &text;
    }
    return line.gameObject();
}

/// One of the indicator's two buttons, at its right end; it clicks and then acts.
Button& IndicatorButton(const std::string& name, Transform& root, const std::string& caption) {
    Button& button = kit::MakeButton(name, root, {1, 0.5f}, {0, 0}, {220, 96}, caption);
    kit::SetCaptionSize(button, kCaptionSize);
    button.gameObject().AddComponent<UIButton>();
    return button;
}

}  // namespace

void BuildSignInIndicator(Transform& screen) {
    RectTransform& root = kit::Element(kIndicator, screen, {0, 1}, {40, -40}, {560, 110});
    // A narrow window shrinks the indicator to end short of the corner buttons.
    root.gameObject().AddComponent<FitLeftOf>().reservedRight = kRightCorner;
    RectTransform& status =
        kit::Element("SignInStatus", root.transform(), {0, 0.5f}, {0, 0}, {330, 110});
    GameObject& offline = StatusLine("SignInOffline", status.transform(), "icon_signed_out",
                                     "Offline", kit::kTextDimColor);
    GameObject& signingIn = StatusLine("SignInProgress", status.transform(), "icon_signing_in",
                                       "Signing in...", kit::kTextDimColor);
    Text* name = nullptr;
    GameObject& online = StatusLine("SignInOnline", status.transform(), "icon_signed_in", "",
                                    kit::kGoodColor, &name);
    name->supportRichText = false;

    Brisko::GPG::GPG_UI* indicator = nullptr;
    Button& signIn = IndicatorButton(kSignInButton, root.transform(), "Sign In");
    Button& signOut = IndicatorButton(kSignOutButton, root.transform(), "Sign Out");
    // Set up before it wakes: the indicator applies its start state when it is created.
    const bool wasActive = root.gameObject().activeSelf();
    root.gameObject().SetActive(false);
    indicator = &root.gameObject().AddComponent<Brisko::GPG::GPG_UI>();
    indicator->offLine = &offline;
    indicator->onLine = &online;
    indicator->signingIn = &signingIn;
    indicator->signInButton = &signIn.gameObject();
    indicator->signOutButton = &signOut.gameObject();
    indicator->playerNameText = name;
    // The silent sign-in runs from the start: show it until its answer comes.
    indicator->showSigningInInOnAwake = true;
    Ref<Brisko::GPG::GPG_UI> ref(indicator);
    signIn.onClick.Subscribe([ref] {
        if (ref) {
            ref->SignIn();
        }
    });
    signOut.onClick.Subscribe([ref] {
        if (ref) {
            ref->SignOut();
        }
    });
    root.gameObject().SetActive(wasActive);
}

void BuildSignInRequestWindow(Scene& scene) {
    GameObject& root = kit::ScreenCanvas("SignInRequestWindow", scene);
    kit::Veil(root.transform());
    Transform& body =
        kit::Panel("SignInRequestPanel", root.transform(), {740, 520}, "Sign In").transform();
    RectTransform& question =
        kit::Element("SignInRequestQuestion", body, {0.5f, 1}, {0, -16}, {660, 190});
    kit::Label("SignInRequestQuestion Text", question.transform(),
               "Sign in to post your scores to the leaderboards and keep your progress in the "
               "cloud.",
               kWindowTextSize);
    RectTransform& toggleRow =
        kit::Element(kRequestDontAskToggle, body, {0.5f, 1}, {0, -230}, {420, 56});
    Toggle& dontAsk = kit::MakeToggle(kRequestDontAskToggle, toggleRow, "Don't ask again");
    Ref<Brisko::GPG::RequestGPGSigninWindow> window =
        &root.AddComponent<Brisko::GPG::RequestGPGSigninWindow>();
    window->dontAskToggle = &dontAsk;
    // A score posted at the mini-game's game over asks over the mini-game's menus.
    window->minimumSortingOrder = kMiniGameTopCanvasOrder + 1;
    dontAsk.onValueChanged.Subscribe([window](bool value) {
        if (window) {
            window->ToggleClicked(value);
        }
    });
    kit::ActionButton(kRequestYesButton, body, {0.5f, 0}, {-170, 8}, {300, 110}, "Sign In",
                      kit::ButtonStyle::Gold, "", kCaptionSize, [window] {
                          if (window) {
                              window->OkayButtonClicked();
                          }
                      });
    kit::ActionButton(kRequestNoButton, body, {0.5f, 0}, {170, 8}, {300, 110}, "Not Now",
                      kit::ButtonStyle::Normal, "", kCaptionSize, [window] {
                          if (window) {
                              window->CancelButtonClicked();
                          }
                      });
}

void BuildAccountChoiceWindow(Scene& scene) {
    GameObject& root = kit::ScreenCanvas("AccountChoiceWindow", scene);
    kit::Veil(root.transform());
    Transform& body =
        kit::Panel("AccountChoicePanel", root.transform(), {740, 560}, "Another Account")
            .transform();
    RectTransform& question =
        kit::Element("AccountChoiceQuestion", body, {0.5f, 1}, {0, -16}, {660, 280});
    Text& text =
        kit::Label("AccountChoiceQuestion Text", question.transform(), "", kWindowTextSize);
    text.supportRichText = false;
    // The window asks as soon as it exists when a question is already waiting.
    const bool wasActive = root.activeSelf();
    root.SetActive(false);
    Ref<CloudAccountChoiceWindow> window = &root.AddComponent<CloudAccountChoiceWindow>();
    window->questionText = &text;
    kit::ActionButton(kAccountKeepButton, body, {0.5f, 0}, {-170, 8}, {320, 110},
                      "Keep This Device's", kit::ButtonStyle::Gold, "", kCaptionSize, [window] {
                          if (window) {
                              window->Close(true);
                          }
                      });
    kit::ActionButton(kAccountLoadButton, body, {0.5f, 0}, {170, 8}, {320, 110}, "Load Account's",
                      kit::ButtonStyle::Normal, "", kCaptionSize, [window] {
                          if (window) {
                              window->Close(false);
                          }
                      });
    root.SetActive(wasActive);
}
