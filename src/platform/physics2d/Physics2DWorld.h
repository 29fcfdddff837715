#pragma once
// Inside the physics layer only: the Box2D world, its lists of bodies and shapes, the step.

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class Collider2D;
class Rigidbody2D;

/// The one Box2D world. It is rebuilt by a class-wide reset; components keep the generation
/// they were made in, so a handle from an older world is never touched.
class Physics2DWorld : private b2ContactListener {
public:
    /// The world, made (with its frame hook) on first use.
    static Physics2DWorld& Get();
    /// The world when it exists, else null.
    static Physics2DWorld* Existing();
    /// Drops the world and everything in it (class-wide reset).
    static void Destroy();

    uint64_t generation() const { return _generation; }
    b2World& world() { return *_world; }

    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);

    int bodyCount() const { return _world->GetBodyCount(); }
    int enabledBodyCount() const;
    int64_t stepCount() const { return _steps; }
    int64_t triggerReportCount() const { return _reports; }

    static b2Vec2 ToMeters(const Vector2& units) {
        return {units.x / kUnitsPerMeter, units.y / kUnitsPerMeter};
    }
    static Vector2 ToUnits(const b2Vec2& meters) {
        return {meters.x * kUnitsPerMeter, meters.y * kUnitsPerMeter};
    }
    static constexpr float kUnitsPerMeter = 100;

    ~Physics2DWorld() override;

private:
    Physics2DWorld();
    void Step();
    void PushMovedTransforms();
    void PullSimulatedPoses();
    void DeliverTriggerReports();
    void BeginContact(b2Contact* contact) override;

    std::unique_ptr<b2World> _world;
    uint64_t _generation = 0;
    FrameHookHandle _hook;
    std::vector<Rigidbody2D*> _bodies;
    std::vector<Collider2D*> _colliders;
    std::vector<std::pair<Collider2D*, Collider2D*>> _began;
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> _delivering;
    int64_t _steps = 0;
    int64_t _reports = 0;
};
