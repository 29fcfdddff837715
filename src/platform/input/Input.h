#pragma once
// The game's view of the keyboard and pointers: one pointer stream from mouse and touch, the back
// key, keys pressed this frame and focus changes, taken from the window backend's InputQueue.

#include <vector>

#include "platform/engine/Event.h"
#include "platform/input/InputEvent.h"
#include "platform/input/PointerEvent.h"

/// A key that went down this frame, with its character for keys outside `Key`.
struct KeyPress {
    Key key = Key::Other;
    uint32_t character = 0;
    /// Ctrl was held when the key went down.
    bool ctrl = false;
    /// Shift was held when the key went down.
    bool shift = false;
};

/// Class-wide input state for the current frame.
class Input {
public:
    /// Adds the input work to the frame loop: the queue is read in the input phase and pointer
    /// events are routed (interface, then scene, then gestures) in the interface phase. Safe to
    /// call again; needed once after every Engine::ResetAll.
    static void Install();
    /// Whether Install ran since the last reset.
    static bool IsInstalled();

    /// Reads every queued event (the input phase does this each frame).
    static void ProcessQueue();

    // Pointers.
    /// This frame's pointer events, oldest first (moves of pointers that are not pressed are
    /// left out).
    static const std::vector<PointerEvent>& pointerEvents();
    /// The state of one pointer, or null when it was never seen.
    static const PointerState* GetPointer(int pointerId);
    /// The pointer the game follows when it needs just one: the earliest press still held,
    /// otherwise the pointer that moved last.
    static int primaryPointerId();
    /// The primary pointer's position in window pixels.
    static Vector2 pointerPosition();
    /// True while any pointer is pressed.
    static bool anyPointerDown();
    /// Wheel movement this frame.
    static Vector2 scrollDelta();

    // Keys.
    /// True when the back key (Escape, or the device back button) went down this frame.
    static bool backPressed();
    /// True when `key` went down this frame.
    static bool GetKeyDown(Key key);
    /// True while `key` is held.
    static bool GetKey(Key key);
    /// Keys that went down this frame, in order.
    static const std::vector<KeyPress>& keysDown();

    // Window.
    /// False after the window lost the keyboard focus, until it gets it back.
    static bool hasFocus();
    /// True while the window is minimised or hidden.
    static bool isMinimized();
    /// True once the window asked to close.
    static bool quitRequested();

    /// Raised in the input phase when the back key goes down.
    static inline Event<> onBackPressed{ClassWideEvent{}};
    /// Raised with true when the window gains the focus, false when it loses it. Nothing is
    /// paused by this; listeners decide.
    static inline Event<bool> onFocusChanged{ClassWideEvent{}};
    /// Raised with true when the window is minimised (or hidden), false when it shows again.
    static inline Event<bool> onMinimizedChanged{ClassWideEvent{}};
    /// Raised when the window asks to close.
    static inline Event<> onQuitRequested{ClassWideEvent{}};

    // Injection (tests and the automation driver): events go through InputQueue and are seen
    // from the next input phase on, exactly like the window's own.
    static void Inject(const InputEvent& event);
    static void InjectPointerDown(Vector2 position, int pointerId = 0);
    static void InjectPointerMove(Vector2 position, int pointerId = 0);
    static void InjectPointerUp(Vector2 position, int pointerId = 0);
    /// A press and release at one point.
    static void InjectTap(Vector2 position, int pointerId = 0);
    /// A key going down and up again.
    static void InjectKey(Key key, uint32_t character = 0, bool ctrl = false, bool shift = false);
    static void InjectFocus(bool hasFocus);
    static void InjectMinimized(bool minimized);
};
