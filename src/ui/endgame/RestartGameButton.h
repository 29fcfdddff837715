#pragma once
// The restart button: asks "Restart game?" and on yes starts the current game again.

#include "ui/UIButton.h"

/// Asks through the shared message window; answering no leaves the game as it is.
class RestartGameButton final : public UIButton {
public:
    /// Clicks, then asks (unless its control is not interactable).
    void OnButtonClicked() override;
    /// Asks "Restart game?" and on yes starts the current game again (Ctrl+N does this too).
    static void AskAndRestart();
};
