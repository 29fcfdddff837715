#pragma once
// Something that can take pointer presses for itself: the interface first, then the 3D scene.

#include "platform/input/PointerEvent.h"

/// A receiver of pointer events. A layer that takes a press receives that pointer's moves and
/// its release; layers after it never see that press.
class PointerLayer {
public:
    virtual ~PointerLayer() = default;
    /// A press; return true to take the pointer until it is released.
    virtual bool PointerDown(const PointerEvent& event) = 0;
    /// A move of a pointer this layer took.
    virtual void PointerMove(const PointerEvent&) {}
    /// The release or cancellation of a pointer this layer took.
    virtual void PointerUp(const PointerEvent&) {}
    /// True for the interface layer: presses it takes count as "over the UI".
    virtual bool IsInterface() const { return false; }
};
