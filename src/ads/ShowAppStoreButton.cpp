/*
 * Connects the first button under an object to its store link from creation to destruction,
 * logging the outcome of each attempt to open the link.
 */
#include "ads/ShowAppStoreButton.h"

#include "platform/canvas/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/os/UrlOpener.h"

void ShowAppStoreButton::Awake() {
    if (neverShow) {
        gameObject().SetActive(false);
        return;
    }
    auto buttons = gameObject().GetComponentsInChildren<Button>(true);
    if (buttons.empty()) {
        return;
    }
    _button = Ref<Button>(buttons.front());
    // The click handler tests this Ref before using it, so a click arriving after the component is
    // gone does nothing.
    Ref<ShowAppStoreButton> self(this);
    _clickToken = _button->onClick.Subscribe([self] {
        if (self) {
            self->OpenStorePage();
        }
    });
}

void ShowAppStoreButton::OnDestroy() {
    // Empty if Awake returned early, through neverShow or for want of a button; no subscription
    // exists then.
    if (_button) {
        _button->onClick.Unsubscribe(_clickToken);
    }
}

bool ShowAppStoreButton::OpenStorePage() const {
    // A link is handed to the desktop only when it is a plain https address.
    if (!UrlOpener::IsHttps(openURL)) {
        Log::Warning("Store link refused (not an https address): " + openURL);
        return false;
    }
    std::string error;
    if (!UrlOpener::Open(openURL, error)) {
        Log::Warning("Could not open " + openURL + ": " + error);
        return false;
    }
    Log::Info("Opened " + openURL);
    return true;
}
