#pragma once
// The window of a timed game that ran out of time; its continue button leads to the choices.

#include "platform/engine/Ref.h"
#include "ui/GameUIWindow.h"

/// The screen of the lost state. It plays the losing sound when it opens.
class GameLostWindow final : public GameUIWindow {
public:
    /// The scene's lost window, set when it is created.
    static inline Ref<GameLostWindow> Instance;

    /// Shows the window, then plays "Lose".
    void DoShowActions(std::function<void()> callback) override;
    /// Hides the window and asks for the game-over choices (the continue button).
    void Close();

protected:
    void Awake() override;
};
