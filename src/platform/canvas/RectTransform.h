#pragma once
// The layout rectangle of an interface element, placed by anchors in its parent's rectangle.

#include <cstdint>

#include "platform/canvas/Rect.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class Canvas;
class GameObject;

/// Lives beside the object's Transform and drives its local position from the layout.
///
/// Canvas space: units of the canvas (window pixels divided by the canvas's scale factor),
/// x to the right and y UP, so anchor (0, 0) is the parent's bottom-left corner and (1, 1) its
/// top-right. An element's Transform works in that space too: moving, scaling or rotating it
/// (tweens do) moves the drawn rectangle, and a moved local position is kept as a new anchored
/// position. Window pixels (origin top-left, y down) appear only in the Window... operations.
///
/// Size = parent size × (anchorMax − anchorMin) + sizeDelta. The pivot (0..1 inside the
/// element) sits at anchoredPosition from the anchor reference point, which is the pivot's
/// point of the rectangle spanned by the two anchors. Without a parent RectTransform the
/// parent rectangle is an empty one at the parent's origin.
class RectTransform final : public Component {
public:
    /// The object's RectTransform, added when missing.
    static RectTransform& Of(GameObject& object);

    /// The lower-left anchor, as a fraction of the parent rectangle.
    Vector2 anchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 anchor);
    /// The upper-right anchor, as a fraction of the parent rectangle.
    Vector2 anchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 anchor);
    /// Sets both anchors at once.
    void SetAnchors(Vector2 min, Vector2 max);
    /// The point of the element that is placed and turned about, 0..1 inside it.
    Vector2 pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot);
    /// The pivot's offset from the anchor reference point, in canvas units.
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    /// Size beyond what the anchors span, in canvas units.
    Vector2 sizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 delta);
    /// Sets the size along one axis (0: x, 1: y) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    /// Anchors, pivot, position and size in one call.
    void SetLayout(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
                   Vector2 sizeDelta);

    /// The rectangle in its own local space: the pivot at the origin, canvas units, y up.
    Rect rect() const;
    /// The parent element's RectTransform, or null.
    RectTransform* parentRect() const;
    /// The nearest Canvas on this object or above it, or null.
    Canvas* canvas() const;

    /// Corners in UI world space (window pixels with y up, origin bottom-left): bottom-left,
    /// top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    /// The smallest window-pixel rectangle (origin top-left, y down) around the element.
    Rect WindowRect() const;
    /// The rectangle's centre in window pixels.
    Vector2 WindowCenter() const;
    /// True when the window point lies on the element (rotation and scale included).
    bool ContainsWindowPoint(Vector2 windowPoint) const;
    /// The window point in this element's local space (canvas units, y up, pivot at origin);
    /// false when the element is scaled to nothing.
    bool WindowPointToLocal(Vector2 windowPoint, Vector2& local) const;

    /// Places this element and everything below it from the current layout (the canvas does
    /// this before pointer events and before drawing each frame; setters do it at once).
    void ApplyLayout();

    /// While one is open, each element's size is worked out once: the canvas opens one around
    /// its layout, drawing and hit-testing passes, during which no game code runs.
    class SizeCachePass {
    public:
        SizeCachePass();
        ~SizeCachePass();
        SizeCachePass(const SizeCachePass&) = delete;
        SizeCachePass& operator=(const SizeCachePass&) = delete;

    private:
        bool _outer;
    };

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    friend class Canvas;

    /// Folds changes made through the Transform (position, parent) into the anchored position.
    void SyncFromTransform() const;
    /// The anchor reference point in the parent's local space.
    Vector2 AnchorReference() const;
    /// Writes the local position of this element alone.
    void ApplyOwnPosition();
    Vector2 ComputeSize() const;
    /// Any change of layout makes the sizes cached by an open pass stale.
    static void InvalidateSizes() { ++_sizeGeneration; }

    static inline bool _sizePassOpen = false;
    static inline uint64_t _sizeGeneration = 1;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100, 100};
    mutable Vector2 _anchoredPosition{0, 0};
    // What the layout last wrote, to tell it apart from moves made through the Transform.
    mutable Vector2 _appliedLocal{0, 0};
    mutable Ref<Transform> _appliedParent;
    mutable bool _synced = false;
    // Set by a Canvas on the same object; a root canvas gives the whole window's size.
    Ref<Canvas> _canvas;
    mutable uint64_t _cachedGeneration = 0;
    mutable Vector2 _cachedSize{0, 0};
};
