/*
 * Places a spawned object, launches it towards a target and notices when it crosses a boundary.
 * Enabling takes the position from the spawner and, for force movement, starts a launch that
 * Update carries on: a kinematic frame, then aiming and turning dynamic, then a velocity after a
 * physics step. Aim and velocity are linked through the transform, since the velocity follows the
 * rotation that aiming has set. Each update ends with the bounds test, which raises the event and
 * returns the object to its pool.
 */
#include "minigame/MoveController.h"

#include <cmath>

#include "minigame/IPoolItem.h"
#include "minigame/MiniGameController.h"
#include "minigame/MiniGameObject.h"
#include "minigame/SceneContentsHolder.h"
#include "minigame/Ship.h"
#include "minigame/Spawner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace Brisko::MiniGame {

using Holder = SceneContentsHolder;

void MoveController::Awake() {
    miniGameObject = gameObject().GetComponent<MiniGameObject>();
    spriteRenderer = gameObject().GetComponent<SpriteRenderer>();
    body = gameObject().GetComponent<Rigidbody2D>();
    poolItem = gameObject().GetComponent<IPoolItem>();
}

void MoveController::OnEnable() {
    // Drops a launch left unfinished by an earlier use of this object. It stands before the state
    // check so that an object enabled outside play does not resume an old launch either.
    _launch = Launch::idle;
    if (MiniGameController::currentState != MiniGameController::GameState::playing) {
        return;
    }
    Spawner* spawner = poolItem ? poolItem->spawner().Get() : nullptr;
    if (!dontSetSpawnPos && spawner != nullptr) {
        Transform& t = transform();
        if (!spawner->spawnPoints.empty()) {
            int index = Random::Range(0, static_cast<int>(spawner->spawnPoints.size()));
            t.SetPosition(spawner->SpawnPointPosition(static_cast<size_t>(index)));
        } else if (useSpawnerPosition) {
            t.SetPosition(spawner->transform().position());
        } else {
            // Only x is drawn, between the screen's sides; height and depth stay those of the
            // spawner.
            Vector3 at = spawner->transform().position();
            t.SetPosition({Random::Range(Holder::lhs, Holder::rhs), at.y, at.z});
        }
    }
    if (body && moveType == MoveType::force) {
        MoveByVelocity();
    }
}

void MoveController::MoveByVelocity() {
    if (!body) {
        return;
    }
    body->SetBodyType(RigidbodyType2D::Kinematic);
    body->SetVelocity({0, 0});
    _launch = Launch::kinematicFrame;
    // AdvanceLaunch waits for a later frame than this one: a launch begun in frame 100 aims in
    // frame 101 at the earliest, even if Update still runs in frame 100.
    _launchFrame = Time::frameCount();
}

void MoveController::AdvanceLaunch() {
    if (_launch == Launch::kinematicFrame && Time::frameCount() > _launchFrame) {
        SetTrajectory();
        if (body) {
            body->SetBodyType(RigidbodyType2D::Dynamic);
        }
        _launch = Launch::awaitingStep;
        // Taking the count now keeps the next block from passing in this same call. With 40 steps
        // counted here, the velocity is set once the count reaches 41, when the body has been
        // dynamic for a step.
        _launchStep = Time::physicsStepCount();
    }
    if (_launch == Launch::awaitingStep && Time::physicsStepCount() > _launchStep) {
        _launch = Launch::idle;
        if (body) {
            Vector2 v = GetVelocity(transform(), 1);
            if (useGlobalSpeedModifier) {
                v *= MiniGameController::speedDifficultyMultiplier();
            }
            body->SetVelocity(v);
        }
    }
}

// With speed 100, a drawn variation of 1.2, a facing of (1, 0), a modifier of 1 and a resolution
// modifier of 0.5 in x, the result is (60, 0). The axes are scaled separately, so unequal
// resolution modifiers tilt the path away from the facing.
Vector2 MoveController::GetVelocity(const Transform& t, float globalModifier) const {
    float r = Random::Range(speedVariation.x, speedVariation.y);
    Vector3 facing = t.right();
    Vector2 v = Vector2{facing.x, facing.y} * (r * speed * globalModifier);
    return {v.x * Holder::resolutionModifier.x, v.y * Holder::resolutionModifier.y};
}

void MoveController::SetTrajectory() {
    const Vector3 p3 = transform().position();
    const Vector2 p{p3.x, p3.y};
    const Spawner* spawner = poolItem ? poolItem->spawner().Get() : nullptr;
    const float e = spawner != nullptr ? spawner->runtimeSettings.targetWidthExtension : 0;
    const Vector2 m = Holder::resolutionModifier;
    // The object's own position stands for no target. It remains for the none type and when there
    // is no ship, and RotateToTarget then leaves the rotation as it was.
    Vector2 target = p;
    switch (targetType) {
        case TargetType::up:
            target = {p.x, Holder::top};
            break;
        case TargetType::down:
            target = {p.x, Holder::bottom};
            break;
        case TargetType::randomDown:
            target = {Random::Range(Holder::lhsExtended(e), Holder::rhsExtended(e)),
                      Holder::bottom};
            break;
        case TargetType::targetShip:
            if (Ship* ship = Ship::Instance.Get()) {
                Vector3 s = ship->transform().position();
                target = {s.x, s.y};
            }
            break;
        case TargetType::leftRandomDown:
            // The draw lies between a point 125 scaled units left of the object and the extended
            // left edge, and the aim is 25 scaled units above the bottom. The right-hand case
            // mirrors it.
            target = {Random::Range(p.x - 125 * m.x, Holder::lhsExtended(e)),
                      Holder::bottom + 25 * m.y};
            break;
        case TargetType::rightRandomDown:
            target = {Random::Range(p.x + 125 * m.x, Holder::rhsExtended(e)),
                      Holder::bottom + 25 * m.y};
            break;
        case TargetType::none:
            break;
    }
    _target = target;
    RotateToTarget(target);
}

void MoveController::RotateToTarget(const Vector2& target) {
    const Vector3 p = transform().position();
    if (target.x == p.x && target.y == p.y) {
        return;  // no direction to face
    }
    // The factor turns radians into degrees. Angle 0 points along the transform's right, the axis
    // GetVelocity reads, so a target straight below gives -90 and a velocity pointing down.
    float angle = std::atan2(target.y - p.y, target.x - p.x) * 57.29578f;
    transform().SetRotation(QuaternionAngleAxis(angle, Vectors::forward));
}

// Only the sides flagged in destroyAt are tested, the bottom first, so an object past two sides at
// once reports the ground. The ground counts when the sprite's lower edge reaches it, the other
// sides when the whole sprite is beyond. Without a sprite the half size is zero and the centre
// decides.
ImpactType MoveController::CheckBounds() {
    Vector2 half{0, 0};
    if (SpriteRenderer* s = spriteRenderer.Get(); s != nullptr && s->sprite) {
        Vector3 scale = transform().lossyScale();
        half = s->size() * Vector2{std::fabs(scale.x), std::fabs(scale.y)} * 0.5f;
    }
    const Vector3 p = transform().position();
    if ((destroyAt & bottom) != 0 && p.y < Holder::bottom + half.y) {
        return ImpactType::groundImpact;
    }
    // The top leaves extra room above the screen: with top at 500, a half height of 20 and a
    // modifier of 1, the object is out only above 920.
    if ((destroyAt & top) != 0 && p.y > Holder::top + half.y + 400 * Holder::resolutionModifier.y) {
        return ImpactType::outOfBounds;
    }
    if ((destroyAt & rhs) != 0 && p.x > Holder::rhs + half.x) {
        return ImpactType::outOfBounds;
    }
    if ((destroyAt & lhs) != 0 && p.x < Holder::lhs - half.x) {
        return ImpactType::outOfBounds;
    }
    return ImpactType::none;
}

void MoveController::Update() {
    AdvanceLaunch();
    if (moveType == MoveType::continuousInput) {
        Move();
    }
    ImpactType impact = CheckBounds();
    if (impact == ImpactType::none) {
        return;
    }
    // Listeners run before the object goes back to its pool, so they still see it where it
    // crossed. The pool item is fetched from its handle afterwards, in case a listener has ended
    // it.
    boundaryHit.Raise(gameObject(), impact);
    if (IPoolItem* item = poolItem.Get()) {
        item->ReturnToOwner();
    }
}

}  // namespace Brisko::MiniGame
