#pragma once
// Presses that the interface did not take go to the 3D object under the pointer.

#include <functional>

#include "platform/engine/Math.h"
#include "platform/gfx/Ray.h"

/// Class-wide scene picking: a press that the interface did not take casts a ray from the
/// camera through the pointer, and the nearest box collider's object receives
/// IScenePointerHandler call-backs for that press.
class ScenePointer {
public:
    /// Turns a window point (pixels, origin top-left) into a world ray; false when no camera
    /// can see the point.
    using RaySource = std::function<bool(Vector2 windowPoint, Ray& ray)>;

    /// Sets where rays come from; without one the main camera's ray is used.
    static void SetRaySource(RaySource source);
    /// Whether a ray source was set.
    static bool HasRaySource();
    /// The ray through a window point from the ray source or the main camera; false when
    /// there is neither.
    static bool ScreenPointToRay(Vector2 windowPoint, Ray& ray);

    /// Adds the scene layer to the pointer router (Input::Install does this).
    static void Install();
};
