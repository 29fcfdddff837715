#pragma once
// The root of a piece of interface drawn over the whole window, with its place among others.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class RectTransform;

/// A screen-space overlay canvas. A root canvas (one with no canvas above it) covers the
/// window; its CanvasScaler, if any, sets how many window pixels a canvas unit is. Canvases
/// are drawn and hit in `sortingOrder` (higher on top); equal orders go by hierarchy order.
/// A canvas inside another is part of it unless `overrideSorting` gives it its own order.
class Canvas final : public Component {
public:
    /// Higher orders are drawn over lower ones and get the pointer first.
    int sortingOrder = 0;
    /// For a canvas inside another: draw its subtree at its own `sortingOrder`.
    bool overrideSorting = false;
    /// A root canvas normally lies above the screen's bottom inset; one that covers the whole
    /// window (a full-screen advert, the banner itself) ignores it.
    bool ignoreBottomInset = false;

    /// No enabled canvas on any object above this one.
    bool isRootCanvas() const;
    /// The root canvas this one belongs to (itself for a root).
    const Canvas& rootCanvas() const;
    /// The order this canvas's elements are drawn at.
    int EffectiveSortingOrder() const;
    /// Window pixels per canvas unit, from the root canvas's CanvasScaler (1 without one).
    float scaleFactor() const;
    /// The size of the area it covers in canvas units: the window, less the bottom inset
    /// unless it ignores it.
    Vector2 CanvasSize() const;
    /// The RectTransform beside it (added when the canvas was created).
    RectTransform& rectTransform() const;

    /// Places the canvas over the window and lays out every element below it.
    void UpdateLayout();

protected:
    /// Window pixels at the bottom this canvas leaves free.
    float BottomInset() const;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }
};
