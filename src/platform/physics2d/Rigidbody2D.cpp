/*
 * Couples a component to a Box2D body made in Awake, or again in OnEnable when the world has been
 * replaced since. Enabling and disabling switch the body on and off without destroying it;
 * OnDestroy removes it. Type, gravity scale and fixed rotation are kept in fields as well, so a
 * new body starts with them. Velocities live in the body alone and are lost with it.
 */
#include "platform/physics2d/Rigidbody2D.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2DWorld.h"

namespace {

constexpr float kRadiansPerDegree = 3.14159265358979f / 180;

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

}  // namespace

Rigidbody2D::~Rigidbody2D() = default;

// The generation test matters because _body is not cleared when the world is destroyed; a non-null
// pointer may belong to an earlier world.
bool Rigidbody2D::Alive() const {
    const Physics2DWorld* world = Physics2DWorld::Existing();
    return _body != nullptr && world != nullptr && world->generation() == _worldGeneration;
}

void Rigidbody2D::Awake() {
    Create();
}

void Rigidbody2D::Create() {
    Physics2DWorld& world = Physics2DWorld::Get();
    const Transform& t = transform();
    Vector3 p = t.position();
    b2BodyDef def;
    def.type = ToBox2D(_type);
    def.position = Physics2DWorld::ToMeters({p.x, p.y});
    def.angle = t.eulerAngles().z * kRadiansPerDegree;
    def.gravityScale = _gravityScale;
    def.fixedRotation = _fixedRotation;
    // Objects coast at constant speed for long stretches; sleeping ones would miss overlaps.
    def.allowSleep = false;
    // Stays out of the simulation until OnEnable, so an object that is awake but disabled touches
    // nothing.
    def.enabled = false;
    _body = world.world().CreateBody(&def);
    _worldGeneration = world.generation();
    // Starts the synced pose equal to the transform, so the next step sees no move by game code.
    _syncedPosition = {p.x, p.y};
    _syncedAngle = t.eulerAngles().z;
    world.AddBody(*this);
}

void Rigidbody2D::OnEnable() {
    if (!Alive()) {
        Create();
    }
    const Transform& t = transform();
    Vector3 p = t.position();
    _syncedPosition = {p.x, p.y};
    _syncedAngle = t.eulerAngles().z;
    // The transform may have moved while the body was disabled and not synced, so the body is
    // placed anew before it is switched on.
    _body->SetTransform(Physics2DWorld::ToMeters(_syncedPosition),
                        _syncedAngle * kRadiansPerDegree);
    _body->SetEnabled(true);
    // Shapes enabled before this body existed join it now.
    gameObject().ForEachComponent<Collider2D>([](Collider2D& collider) {
        // The inWorld test skips shapes that joined when their own OnEnable ran.
        if (collider.isActiveAndEnabled() && !collider.inWorld()) {
            collider.Attach();
        }
    });
}

void Rigidbody2D::OnDisable() {
    if (Alive()) {
        _body->SetEnabled(false);
    }
}

void Rigidbody2D::OnDestroy() {
    // Colliders let go first: destroying the body would free their fixtures and leave them holding
    // dead pointers.
    gameObject().ForEachComponent<Collider2D>([](Collider2D& collider) { collider.Detach(); });
    // When the world is already gone or replaced, the body went with it and there is nothing to
    // destroy.
    if (Alive()) {
        Physics2DWorld& world = *Physics2DWorld::Existing();
        world.RemoveBody(*this);
        world.world().DestroyBody(_body);
    }
    _body = nullptr;
}

// The field is set even without a live body, and Create reads it later; the two setters below work
// the same way.
void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    _type = type;
    if (Alive()) {
        _body->SetType(ToBox2D(type));
    }
}

void Rigidbody2D::SetGravityScale(float scale) {
    _gravityScale = scale;
    if (Alive()) {
        _body->SetGravityScale(scale);
    }
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
    _fixedRotation = fixed;
    if (Alive()) {
        _body->SetFixedRotation(fixed);
    }
}

Vector2 Rigidbody2D::velocity() const {
    return Alive() ? Physics2DWorld::ToUnits(_body->GetLinearVelocity()) : Vector2{0, 0};
}

// Has no effect without a live body, and the value is not remembered for a later one.
void Rigidbody2D::SetVelocity(const Vector2& velocity) {
    if (Alive()) {
        _body->SetLinearVelocity(Physics2DWorld::ToMeters(velocity));
    }
}

float Rigidbody2D::angularVelocity() const {
    // Box2D works in radians per second; callers get degrees.
    return Alive() ? _body->GetAngularVelocity() / kRadiansPerDegree : 0;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (Alive()) {
        _body->SetAngularVelocity(degreesPerSecond * kRadiansPerDegree);
    }
}

// Adds to the current velocity whatever the mass: (100, 0) launched by (0, 50) becomes (100, 50).
void Rigidbody2D::Launch(const Vector2& velocityChange) {
    SetVelocity(velocity() + velocityChange);
}

// Reads the body, not the transform, so a move made by game code shows here after the next step
// has pushed it.
Vector2 Rigidbody2D::position() const {
    return Alive() ? Physics2DWorld::ToUnits(_body->GetPosition()) : Vector2{0, 0};
}

// Box2D does not wrap angles, so after more than one full turn this can exceed 360.
float Rigidbody2D::rotation() const {
    return Alive() ? _body->GetAngle() / kRadiansPerDegree : 0;
}

bool Rigidbody2D::simulated() const {
    return Alive() && _body->IsEnabled();
}
