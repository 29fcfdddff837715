#pragma once
// A 2D rigid body that moves its object: kinematic or dynamic, with velocities and launches.

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class b2Body;
class Collider2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

/// Owns one body of the 2D world. The body follows the object: it is simulated while the
/// object is active, removed from the simulation while it is off and destroyed with it.
/// Moving the object's transform by code teleports the body before the next step; after each
/// step the body's position and turn about z are written back to the transform.
class Rigidbody2D final : public Component {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return _type; }
    /// Switches between dynamic, kinematic and static; the velocity is kept where it applies.
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return _type == RigidbodyType2D::Kinematic; }

    /// Multiplier of the world's gravity for this body (dynamic bodies only).
    float gravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);
    /// Keeps the body from turning under contacts (it can still be turned by its transform).
    bool fixedRotation() const { return _fixedRotation; }
    void SetFixedRotation(bool fixed);

    /// World units per second.
    Vector2 velocity() const;
    void SetVelocity(const Vector2& velocity);
    /// Degrees per second about the screen's normal.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    /// A one-off launch: adds `velocityChange` (world units per second) whatever the mass.
    void Launch(const Vector2& velocityChange);

    /// The body's position (world units) and turn (degrees) as of the last step or teleport.
    Vector2 position() const;
    float rotation() const;
    /// Whether the body takes part in the simulation now.
    bool simulated() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    friend class Physics2DWorld;
    friend class Collider2D;
    bool Alive() const;
    void Create();

    RigidbodyType2D _type = RigidbodyType2D::Dynamic;
    float _gravityScale = 1;
    bool _fixedRotation = false;
    b2Body* _body = nullptr;
    uint64_t _worldGeneration = 0;
    // The pose last written to or read from the body, to spot moves made by code.
    Vector2 _syncedPosition{0, 0};
    float _syncedAngle = 0;
    size_t _index = 0;
};
