#pragma once
// Ray casts against the box colliders of the loaded scenes (3D picking).

#include <limits>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/gfx/Ray.h"
#include "platform/input/BoxCollider.h"

/// Where a ray met a collider.
struct RaycastHit {
    Ref<BoxCollider> collider;
    /// The world point where the ray enters the box.
    Vector3 point{0, 0, 0};
    /// The box face's outward direction at `point`, in world space (unit length).
    Vector3 normal{0, 0, 0};
    /// World units along the ray from its origin.
    float distance = 0;
};

/// Class-wide queries against every enabled box collider on an active object.
class Physics {
public:
    /// The nearest collider the ray enters within `maxDistance` world units. A ray that starts
    /// inside a box does not hit that box; a zero direction hits nothing.
    static bool Raycast(const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity());
    /// Whether the ray enters this one collider (it need not be enabled), and where.
    static bool RaycastCollider(BoxCollider& collider, const Ray& ray, RaycastHit& hit);

    /// Colliders join and leave the query set as they are enabled and disabled.
    static void Register(BoxCollider& collider);
    static void Unregister(BoxCollider& collider);
    /// How many colliders are enabled on active objects.
    static int colliderCount();
};
