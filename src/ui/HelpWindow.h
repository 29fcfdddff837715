#pragma once
// The short help window that lists every control of the game (F1).

#include "platform/engine/Ref.h"
#include "ui/GameUIWindow.h"

/// A window over whatever is shown. During a game F1 pauses first, so the clock of a timed
/// game stands while the player reads; closing the window leaves the game paused.
class HelpWindow final : public GameUIWindow {
public:
    /// The scene's help window, set when it is created.
    static inline Ref<HelpWindow> Instance;

    /// The lines the window shows, one control a line.
    static const char* ControlsText();

    /// Shows the window (pausing a game in progress first).
    static void Open();
    /// Hides the window.
    void Close();

protected:
    void Awake() override;
    void OnDestroy() override;
};
