#pragma once
// Platform-neutral input events: window backends produce them, the input system consumes them.

#include <cstdint>
#include <deque>

#include "platform/engine/Math.h"

/// Keys the game reacts to; others arrive as `Other` with their character code.
enum class Key {
    Other,
    Escape,
    Back,
    Enter,
    Space,
    F11,
    Left,
    Right,
    Up,
    Down,
    Tab,
    A,
    D,
    W,
    S,
    F1,
    F5
};

/// One event from the window system, in window pixels (origin top-left, y down).
struct InputEvent {
    enum class Type {
        PointerDown,
        PointerMove,
        PointerUp,
        Wheel,
        KeyDown,
        KeyUp,
        FocusLost,
        FocusGained,
        /// The window was minimised (or hidden), and shown again.
        Minimized,
        Restored,
        Resized,
        Quit,
    };
    Type type;
    /// Pointer id: 0 for the mouse, the finger's id for touches.
    int pointerId = 0;
    Vector2 position{0, 0};
    /// Wheel: scroll amount; Resized: the new size in pixels.
    Vector2 amount{0, 0};
    Key key = Key::Other;
    uint32_t character = 0;
    bool alt = false;
    bool shift = false;
    bool ctrl = false;
};

/// Class-wide queue between the window backend and the input system (main thread only).
class InputQueue {
public:
    static void Push(const InputEvent& event) { Events().push_back(event); }
    /// Takes every queued event, oldest first. The list is valid until the next TakeAll; the
    /// two lists trade places, so a frame without events allocates nothing.
    static const std::deque<InputEvent>& TakeAll() {
        std::deque<InputEvent>& taken = Taken();
        taken.clear();
        taken.swap(Events());
        return taken;
    }
    static void Clear() { Events().clear(); }

private:
    static std::deque<InputEvent>& Events() {
        static std::deque<InputEvent> events;
        return events;
    }
    static std::deque<InputEvent>& Taken() {
        static std::deque<InputEvent> taken;
        return taken;
    }
};
