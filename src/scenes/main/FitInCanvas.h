#pragma once
// Shrinks a window's panel when its canvas is too small for it (a narrow portrait window), so
// no part of the panel or of its corner buttons falls off the screen.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

/// Lives on a panel placed in its canvas's root. Whenever the panel or the canvas changes
/// size, the panel is scaled so that it and `margin` units around it fit the canvas; it is
/// never enlarged beyond its own size.
class FitInCanvas final : public Component {
public:
    /// Room kept free around the panel (corner buttons may stand out of it).
    float margin = 32;

    /// The scale at which a panel of `panel` units with `margin` around it fits `room`.
    static float ScaleFor(Vector2 panel, Vector2 room, float margin);

protected:
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply();

    Vector2 _fittedPanel{-1, -1};
    Vector2 _fittedRoom{-1, -1};
    float _fittedMargin = -1;
};
