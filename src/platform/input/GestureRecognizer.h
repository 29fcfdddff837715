#pragma once
// Base of the touch gestures that the gesture service feeds with pointer events.

#include "platform/input/PointerEvent.h"

/// A gesture recogniser registered with TouchGestures.
class GestureRecognizer {
public:
    virtual ~GestureRecognizer() = default;

    /// When true, presses taken by the interface are not followed (a drag that starts on a
    /// button or panel is then not this gesture).
    bool ignoresPointersOverUi = false;

    /// One pointer event of this frame; `overUi` tells whether the interface holds the press.
    virtual void HandlePointer(const PointerEvent& event, bool overUi) = 0;
    /// Called once at the end of the frame's pointer events: where per-frame reports go out.
    virtual void EndFrame() {}
    /// Forgets any gesture in progress without reporting (the recogniser was removed).
    virtual void Reset() {}
};
