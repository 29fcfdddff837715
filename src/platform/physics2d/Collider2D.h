#pragma once
// 2D shapes for the physics world: boxes and circles, solid or triggers, with contact filters.

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class b2Fixture;
class b2Body;
class Rigidbody2D;

/// A shape on its object's body (a Rigidbody2D on the same object; without one the collider
/// makes a static body of its own). It follows the object's scale, and exists in the world
/// while it is enabled on an active object. Edit the fields freely: a changed shape or filter
/// is rebuilt before the next step.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    /// A trigger reports overlaps and pushes nothing.
    bool isTrigger = false;
    /// The shape's centre in the object's local space.
    Vector2 offset{0, 0};
    /// What this shape is (one or more bits) and which kinds it meets: two shapes touch only
    /// when each one's mask holds a bit of the other's category.
    uint16_t categoryBits = 0x0001;
    uint16_t maskBits = 0xFFFF;

    /// The body this shape is part of (null while it is not in the world or has its own).
    Ref<Rigidbody2D> attachedRigidbody() const;
    /// Whether the shape is in the world now.
    bool inWorld() const { return _fixture != nullptr; }

protected:
    Collider2D() = default;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

    /// A key that changes whenever the shape must be rebuilt (fields, scale).
    virtual uint64_t ShapeKey(const Vector2& scale) const;
    /// Adds the shape to `body`, scaled and offset, in metres.
    virtual b2Fixture* MakeFixture(b2Body& body, const Vector2& scale) const = 0;

private:
    friend class Physics2DWorld;
    friend class Rigidbody2D;
    void Attach();
    void Detach();
    /// Remakes the shape on the same body after a field or the scale changed.
    void Rebuild();
    void BuildFixture(b2Body& body);
    uint64_t CurrentKey() const;

    b2Fixture* _fixture = nullptr;
    b2Body* _ownBody = nullptr;  // a static body made when the object has no Rigidbody2D
    uint64_t _worldGeneration = 0;
    uint64_t _shapeKey = 0;
    size_t _index = 0;
};

/// A rectangle of `size` (before the object's scale).
class BoxCollider2D final : public Collider2D {
public:
    Vector2 size{1, 1};

protected:
    uint64_t ShapeKey(const Vector2& scale) const override;
    b2Fixture* MakeFixture(b2Body& body, const Vector2& scale) const override;
};

/// A circle of `radius` (before the object's scale; the larger of x and y scale applies).
class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;

protected:
    uint64_t ShapeKey(const Vector2& scale) const override;
    b2Fixture* MakeFixture(b2Body& body, const Vector2& scale) const override;
};
