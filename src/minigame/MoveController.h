#pragma once
// How mini-game objects move: launched towards a target, driven every frame, and taken back
// when they leave the play field.

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class GameObject;
class Rigidbody2D;
class SpriteRenderer;

namespace Brisko::MiniGame {

class IPoolItem;
class MiniGameObject;

/// How an object met the edge of play (or what it hit).
enum class ImpactType : int32_t {
    none = 0,
    groundImpact = 1,
    outOfBounds = 2,
    playerImpact = 3,
    missileImpact = 4
};

/// Places a released object, launches it at a randomised speed scaled by the difficulty
/// clock, and returns it to its pool at the edges it is told to watch.
class MoveController : public Component {
public:
    enum class MoveType : int32_t { continuousInput = 0, force = 1 };
    enum class TargetType : int32_t {
        none = 0,
        up = 1,
        randomDown = 2,
        targetShip = 3,
        leftRandomDown = 4,
        rightRandomDown = 5,
        down = 6
    };
    /// Flags of the edges that take an object back.
    enum DestroyAtBoundary : int32_t {
        none = 0,
        top = 1,
        bottom = 2,
        topAndBottom = 3,
        lhs = 4,
        rhs = 8,
        bothSides = 12,
        all = 15
    };

    float speed = 200;
    Vector2 speedVariation{0.75f, 1.25f};
    MoveType moveType = MoveType::force;
    TargetType targetType = TargetType::randomDown;
    bool dontSetSpawnPos = false;
    bool useSpawnerPosition = true;
    int32_t destroyAt = all;
    bool useGlobalSpeedModifier = true;

    Ref<MiniGameObject> miniGameObject;
    Ref<SpriteRenderer> spriteRenderer;
    Ref<Rigidbody2D> body;
    Ref<IPoolItem> poolItem;

    /// An object met an edge (or another impact) and left play.
    static inline Event<GameObject&, ImpactType> boundaryHit{ClassWideEvent{}};

    /// Chooses the target point for the object's target type and turns the object to it.
    virtual void SetTrajectory();
    /// Drives a continuously moved object (base: nothing).
    virtual void Move() {}
    /// Puts a driven object's routine back to its start (base: nothing).
    virtual void Reset() {}
    /// Launches the object: kinematic for a frame, then the trajectory, then the velocity
    /// after the next physics step.
    virtual void MoveByVelocity();
    /// The first edge the object is past, among those it watches.
    virtual ImpactType CheckBounds();
    /// Turns the object so that its x-axis points at `target`.
    void RotateToTarget(const Vector2& target);
    /// A random speed along the object's facing, scaled to the resolution and by `m`.
    Vector2 GetVelocity(const Transform& t, float globalModifier) const;
    /// The point chosen by the last trajectory.
    const Vector2& target() const { return _target; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void AdvanceLaunch();
    enum class Launch { idle, kinematicFrame, awaitingStep };
    Launch _launch = Launch::idle;
    int64_t _launchFrame = 0;
    int64_t _launchStep = 0;
    Vector2 _target{0, 0};
};

}  // namespace Brisko::MiniGame
