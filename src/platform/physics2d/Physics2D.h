#pragma once
// The 2D physics world of the mini-game: fixed steps on the engine's clock, trigger reports.

#include <cstdint>

#include "platform/engine/Math.h"

class Collider2D;
class Rigidbody2D;

/// Class-wide 2D physics. The world is made on first use and steps once per engine physics
/// step (so `NextPhysicsStep` waits resume after a real step). Positions and velocities are
/// world units (the mini-game's screen pixels); the world converts them to Box2D's metres.
///
/// Box2D makes no contact between two kinematic bodies, nor between a kinematic and a static
/// one: objects that must report overlaps while moving need dynamic bodies.
class Physics2D {
public:
    /// World units per Box2D metre; keeps pixel-sized objects inside Box2D's tuned range.
    static constexpr float kUnitsPerMeter = 100;

    /// The acceleration every dynamic body feels (times its gravity scale); (0, 0) by default.
    static Vector2 gravity();
    static void SetGravity(const Vector2& gravity);

    /// Bodies in the world (enabled or not).
    static int bodyCount();
    /// Bodies taking part in the simulation (their objects active).
    static int enabledBodyCount();
    /// Steps taken since the world was made.
    static int64_t stepCount();
    /// Trigger reports handed out since the world was made (each contact counts twice: one
    /// report to each of its objects).
    static int64_t triggerReportCount();
};

/// A component that wants to hear about trigger overlaps of colliders on its object.
class ITriggerHandler2D {
public:
    virtual ~ITriggerHandler2D() = default;
    /// A contact with `other` began; called once per contact, after the physics step.
    virtual void OnTriggerEnter2D(Collider2D& other) = 0;
};
