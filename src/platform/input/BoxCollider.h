#pragma once
// A box in the local space of its object that rays from the camera can hit.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

/// An oriented box for 3D picking: it follows its object's position, rotation and scale.
/// Only enabled colliders on active objects are hit.
class BoxCollider final : public Component {
public:
    /// The box's centre in the object's local space.
    Vector3 center{0, 0, 0};
    /// The box's full extent along each local axis (negative values count as positive).
    Vector3 size{1, 1, 1};

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }
};
