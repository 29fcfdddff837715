#pragma once
// A screen that lies on top of what is already shown instead of replacing it.

#include "ui/GameUI.h"

/// Base of every window. Showing a window leaves the other screens visible; the interactive
/// ones beneath it stop taking input until it closes through UIManager::HideUI.
class GameUIWindow : public GameUI {
public:
    /// A window never hides the screens beneath it.
    bool hideOtherUIs() const override { return false; }
};
