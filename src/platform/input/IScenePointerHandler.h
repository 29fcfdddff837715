#pragma once
// Call-backs for components whose object carries a box collider that a pointer pressed.

#include "platform/input/PointerEvent.h"

/// Implemented by components next to a BoxCollider. Presses taken by the interface never
/// arrive here.
class IScenePointerHandler {
public:
    virtual ~IScenePointerHandler() = default;
    /// A pointer was pressed on this object's collider (the nearest one under it).
    virtual void OnMouseDown(const PointerEvent&) {}
    /// That pointer was released (or its press cancelled), wherever it is now.
    virtual void OnMouseUp(const PointerEvent&) {}
    /// That pointer was released over the same collider: a click.
    virtual void OnMouseUpAsButton(const PointerEvent&) {}
};
