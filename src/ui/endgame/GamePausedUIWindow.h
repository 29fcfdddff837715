#pragma once
// The window shown while a game is paused: settings, restart and quit are reached from here.

#include "platform/engine/Ref.h"
#include "ui/GameUIWindow.h"

/// The screen of the paused state. Resuming is the pause button's work: the running state
/// shows the in-game menu again, which hides this window.
class GamePausedUIWindow final : public GameUIWindow {
public:
    /// The scene's pause window, set when it is created.
    static inline Ref<GamePausedUIWindow> Instance;

    /// Opens the settings window over this one.
    void ShowSettings();
    /// Hides the window only; the game stays paused.
    void Close();

protected:
    void Awake() override;
};
