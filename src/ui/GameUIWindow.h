#pragma once
// A screen that lies on top of what is already shown instead of replacing it.

#include "ui/GameUI.h"

/// Base of every window. Showing a window leaves the other screens visible; the interactive
/// ones beneath it stop taking input until it closes through UIManager::HideUI.
class GameUIWindow : public GameUI {
public:
    /// A window never hides the screens beneath it.
    bool hideOtherUIs() const override { return false; }

    /// Seconds a window takes to fade and pop in when it is shown.
    static constexpr float kShowTransitionSeconds = 0.18f;
    /// False for a window that animates its own pieces when it opens: it only fades in.
    virtual bool popsInWhenShown() const { return true; }

protected:
    /// Fades the window in and lets its panels grow to full size with a slight overshoot.
    void OnShown() override;
};
