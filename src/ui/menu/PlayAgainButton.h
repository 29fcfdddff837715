#pragma once
// The game-over button that plays the same mode again with the same shape options.

#include "ui/menu/GameButton.h"

/// Hides the window it sits on and restarts the current game after the start pause. Without a
/// current game it does nothing.
class PlayAgainButton final : public GameButton {
public:
    /// Hides the enclosing screen, then restarts the current game after the start pause.
    void DoGameStartAction() override;

protected:
    bool AllowSphere() const override;
};
