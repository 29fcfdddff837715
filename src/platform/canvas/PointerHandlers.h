#pragma once
// Interfaces an interface component implements to hear about pointers on its element.

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class GameObject;

/// One pointer's press as the interface sees it. Positions are window pixels (origin
/// top-left, y down).
struct PointerEventData {
    int pointerId = 0;
    Vector2 position{0, 0};
    Vector2 pressPosition{0, 0};
    /// Movement since the previous event of this pointer.
    Vector2 delta{0, 0};
    /// A drag has begun (the press travelled the drag threshold, or the drag handler wanted
    /// no threshold).
    bool dragging = false;
    /// Still a click if released on the same element.
    bool eligibleForClick = true;
    /// The raycast target that was pressed.
    Ref<GameObject> rawPointerPress;
    /// The object whose press handlers received the press.
    Ref<GameObject> pointerPress;
    /// The object whose drag handlers receive the drag.
    Ref<GameObject> pointerDrag;
};

/// A pointer went down on the element (or on an element below it without its own handler).
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

/// The pointer that went down here went up (wherever it is now), or its press was cancelled.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

/// A press and release on the same element, not taken over by a drag elsewhere.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

/// A drag began from a press on the element.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

/// The dragging pointer moved. The object with the nearest drag handler owns the drag.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
    /// False: the drag begins with the press (sliders follow the pointer at once).
    virtual bool UsesDragThreshold() const { return true; }
};

/// The drag ended with the pointer's release.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};
