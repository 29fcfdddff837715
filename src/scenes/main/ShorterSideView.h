#pragma once
// Keeps the camera's opening angle across the window's shorter side, so a block framed for a
// landscape window is framed the same in a portrait one.

#include "platform/engine/Component.h"

/// Sits on the camera. The camera's own angle is vertical; in a window taller than it is wide
/// the vertical angle is widened until the horizontal one is `shorterSideDegrees`.
class ShorterSideView final : public Component {
public:
    /// The opening angle across the shorter side of the window.
    float shorterSideDegrees = 60;

    /// The vertical angle that gives `shorterSideDegrees` across the shorter side of a window
    /// of `width` × `height` pixels (the angle itself for a window of no size).
    static float VerticalDegreesFor(float shorterSideDegrees, float width, float height);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void Apply();
};
