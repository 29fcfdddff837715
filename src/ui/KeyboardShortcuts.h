#pragma once
// Desktop keys for the screens: Esc (or the device back key) backs out, Enter says yes, F5
// resumes the saved game from the main menu.

#include <cstdint>
#include <memory>

#include "platform/canvas/FocusCycle.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class GameUI;
class Selectable;
struct Sprite;

/// One object of the scene carries it. Esc closes the window on top the way its own cancel
/// or close button would (a yes/no window answers no, the pause window resumes the game);
/// with no window open it pauses a running game. Enter answers yes on a yes/no window.
///
/// On the windows of choices (the game options, the settings, the mode choice, the questions
/// and the pause window) Tab and Shift+Tab, or the arrows, move a keyboard focus through the
/// controls, wrapping at the ends, and Enter or Space presses the focused one (Space keeps
/// resuming on the pause window); Left and Right move a focused slider. The focus ring shows
/// from the first such key until the next press of a pointer.
class KeyboardShortcuts final : public Component {
public:
    /// The focus ring's picture, and the bolder one of the high-contrast setting (unset: the
    /// focus still moves, without a ring).
    std::shared_ptr<Sprite> focusRing;
    std::shared_ptr<Sprite> focusRingHighContrast;

    /// The shown, interactive window that lies on top of every other, or null.
    static Ref<GameUI> TopWindow();
    /// What Esc does: closes the top window, else pauses a running game. False when there was
    /// nothing to do.
    static bool Back();
    /// True in the frame in which Esc closed a window: that press is spent, so nothing else
    /// (the mini-game's pause) takes it too, whichever looks at the keys first.
    static bool BackTakenThisFrame();
    /// What Enter does: answers yes on a yes/no window on top. False when there was none.
    static bool Confirm();

    /// The control that has the keyboard focus, or null.
    Selectable* focusedControl() const { return _focus.focused(); }

protected:
    void Update() override;

private:
    /// Moves or presses the keyboard focus on the window on top. True when it took this
    /// frame's keys.
    bool FocusKeys(const Ref<GameUI>& top);

    FocusCycle _focus;
    static inline int64_t _backTakenFrame = -1;
};
