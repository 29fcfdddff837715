#pragma once
// The window that lists one start button per game mode.

#include "platform/engine/Ref.h"
#include "ui/GameUIWindow.h"

/// Opened over the main menu by its Play button; its start buttons are laid out in the scene.
class ChooseGameWindow final : public GameUIWindow {
public:
    /// The scene's choose-game window, set when it is created.
    static inline Ref<ChooseGameWindow> Instance;

    /// Closes the window (its cancel button), back to the main menu.
    void CancelButtonClicked();

protected:
    void Awake() override;
};
