#pragma once
// A half-line in world space, as cast from a camera through a point of the screen.

#include "platform/engine/Math.h"

/// A starting point and a unit direction (left-handed world axes).
struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};

    /// The point `distance` units along the ray.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};
