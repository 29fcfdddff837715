#pragma once
// One step of a pointer (mouse or finger) as the game's input layers receive it.

#include <cstdint>

#include "platform/engine/Math.h"

/// A press, a move, a release or a cancelled press of one pointer, in window pixels (origin
/// top-left, y down).
struct PointerEvent {
    enum class Phase {
        Down,
        Move,
        Up,
        /// The press ended without a release (focus lost): no click may come of it.
        Cancel,
    };
    Phase phase = Phase::Down;
    /// 0 for the mouse, the finger's id for touches.
    int pointerId = 0;
    Vector2 position{0, 0};
    /// Where this pointer was pressed (its position for hovering moves).
    Vector2 pressPosition{0, 0};
    /// Movement since the previous event of this pointer.
    Vector2 delta{0, 0};
};

/// What is known about one pointer during a frame.
struct PointerState {
    int pointerId = 0;
    Vector2 position{0, 0};
    Vector2 pressPosition{0, 0};
    bool isDown = false;
    /// The frame of its latest press (Time::frameCount()).
    int64_t pressFrame = -1;
};
