/*
 * Owns the single Box2D world and steps it from a frame hook in the physics phase. Each step
 * pushes poses changed by game code into the bodies, simulates, writes the results back to the
 * transforms and then reports the trigger contacts that began. Rigidbodies and colliders register
 * themselves in unowned pointer lists and must leave them before they die. A generation number,
 * new for each world, lets them tell whether their Box2D pointers still belong to the current one.
 */
#include "platform/physics2d/Physics2DWorld.h"

#include <cmath>

#include "platform/engine/ClassState.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/Rigidbody2D.h"

// The scale is declared in both classes; the build stops if the two values drift apart.
static_assert(Physics2DWorld::kUnitsPerMeter == Physics2D::kUnitsPerMeter);

namespace {

// Box2D's recommended iteration counts; the mini-game's bodies rarely push each other.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

std::unique_ptr<Physics2DWorld>& Slot() {
    static std::unique_ptr<Physics2DWorld> world;
    return world;
}
// Outlives the worlds it counts. The first world gets 1, so a component's initial generation of 0
// matches no world.
uint64_t& LastGeneration() {
    static uint64_t generation = 0;
    return generation;
}
const ClassStateReset kReset{[] { Physics2DWorld::Destroy(); }};

}  // namespace

Physics2DWorld& Physics2DWorld::Get() {
    auto& slot = Slot();
    if (!slot) {
        slot.reset(new Physics2DWorld());
    }
    return *slot;
}

Physics2DWorld* Physics2DWorld::Existing() {
    return Slot().get();
}

void Physics2DWorld::Destroy() {
    Slot().reset();
}

Physics2DWorld::Physics2DWorld()
    : _world(std::make_unique<b2World>(b2Vec2(0, 0))), _generation(++LastGeneration()) {
    _world->SetContactListener(this);
    // The hook looks the world up at each call instead of capturing a pointer, so it does nothing
    // when no world exists.
    _hook = Engine::AddFrameHook(FramePhase::Physics, [] {
        if (Physics2DWorld* world = Existing()) {
            world->Step();
        }
    });
}

Physics2DWorld::~Physics2DWorld() {
    // The hook goes first, while the members are still intact, so no further step is asked of a
    // world being torn down.
    Engine::RemoveFrameHook(_hook);
    _world->SetContactListener(nullptr);
}

void Physics2DWorld::AddBody(Rigidbody2D& body) {
    body._index = _bodies.size();
    _bodies.push_back(&body);
}

// Removes in constant time by moving the last entry into the gap: taking index 1 out of four
// entries moves entry 3 to 1 and corrects its _index. The check makes removal of an unlisted body
// a no-op. List order is therefore not kept.
void Physics2DWorld::RemoveBody(Rigidbody2D& body) {
    if (body._index < _bodies.size() && _bodies[body._index] == &body) {
        _bodies[body._index] = _bodies.back();
        _bodies[body._index]->_index = body._index;
        _bodies.pop_back();
    }
}

void Physics2DWorld::AddCollider(Collider2D& collider) {
    collider._index = _colliders.size();
    _colliders.push_back(&collider);
}

void Physics2DWorld::RemoveCollider(Collider2D& collider) {
    if (collider._index < _colliders.size() && _colliders[collider._index] == &collider) {
        _colliders[collider._index] = _colliders.back();
        _colliders[collider._index]->_index = collider._index;
        _colliders.pop_back();
    }
}

// Walks Box2D's own list, which also holds the static bodies colliders make for themselves;
// _bodies holds just the Rigidbody2D ones.
int Physics2DWorld::enabledBodyCount() const {
    int count = 0;
    for (const b2Body* b = _world->GetBodyList(); b != nullptr; b = b->GetNext()) {
        count += b->IsEnabled() ? 1 : 0;
    }
    return count;
}

// The order matters: pushing first lets game code's moves count in this step, and reporting last
// means handlers see the new poses and may change the world, which Box2D forbids while it is
// stepping.
void Physics2DWorld::Step() {
    PushMovedTransforms();
    _world->Step(Time::fixedDeltaTime(), kVelocityIterations, kPositionIterations);
    ++_steps;
    PullSimulatedPoses();
    DeliverTriggerReports();
}

namespace {

float ZDegrees(const Transform& t) {
    return t.eulerAngles().z;
}

bool Moved(const Vector2& a, const Vector2& b) {
    return std::fabs(a.x - b.x) > 1e-3f || std::fabs(a.y - b.y) > 1e-3f;
}

// Compares the short way round: 359 and 1 degrees differ by 2, not 358.
bool Turned(float a, float b) {
    float d = std::fabs(WrapDegrees(a) - WrapDegrees(b));
    return std::min(d, 360 - d) > 1e-2f;
}

constexpr float kRadiansPerDegree = 3.14159265358979f / 180;

}  // namespace

void Physics2DWorld::PushMovedTransforms() {
    // Code that moved, turned or rescaled an object since the last step wins over the body.
    for (Collider2D* collider : _colliders) {
        if (collider->CurrentKey() != collider->_shapeKey) {
            collider->Rebuild();
        }
        // Nothing simulates these static bodies, so the transform is simply copied each step.
        if (collider->_ownBody != nullptr) {
            const Transform& t = collider->transform();
            Vector3 p = t.position();
            collider->_ownBody->SetTransform(ToMeters({p.x, p.y}), ZDegrees(t) * kRadiansPerDegree);
        }
    }
    for (Rigidbody2D* rb : _bodies) {
        // A disabled body is not kept in step here; Rigidbody2D::OnEnable copies the pose when it
        // returns.
        if (!rb->_body->IsEnabled()) {
            continue;
        }
        const Transform& t = rb->transform();
        Vector3 p = t.position();
        Vector2 position{p.x, p.y};
        float angle = ZDegrees(t);
        // The synced pose is the last one transform and body agreed on, so a difference here means
        // that code moved the object.
        if (Moved(position, rb->_syncedPosition) || Turned(angle, rb->_syncedAngle)) {
            rb->_body->SetTransform(ToMeters(position), angle * kRadiansPerDegree);
            rb->_syncedPosition = position;
            rb->_syncedAngle = angle;
        }
    }
}

void Physics2DWorld::PullSimulatedPoses() {
    for (Rigidbody2D* rb : _bodies) {
        b2Body* body = rb->_body;
        if (!body->IsEnabled() || body->GetType() == b2_staticBody) {
            continue;
        }
        Vector2 position = ToUnits(body->GetPosition());
        float angle = body->GetAngle() / kRadiansPerDegree;
        // The synced pose stays put when a change is too small to write, so slow drift adds up: at
        // 0.0004 units a step, the third step reaches 0.0012 and passes the 0.001 limit.
        if (!Moved(position, rb->_syncedPosition) && !Turned(angle, rb->_syncedAngle)) {
            continue;
        }
        Transform& t = rb->transform();
        // Box2D knows nothing of depth, so the object's z is carried over.
        float z = t.position().z;
        t.SetPosition({position.x, position.y, z});
        if (Turned(angle, rb->_syncedAngle)) {
            t.SetRotation(QuaternionAngleAxis(angle, Vectors::forward));
        }
        // Read back what the transform holds (parents' scale rounds it), so an untouched
        // object does not look moved at the next step.
        Vector3 stored = t.position();
        rb->_syncedPosition = {stored.x, stored.y};
        rb->_syncedAngle = ZDegrees(t);
    }
}

// Box2D calls this in the middle of its step, when bodies and fixtures must not be created or
// destroyed, so the pair is just noted for DeliverTriggerReports.
void Physics2DWorld::BeginContact(b2Contact* contact) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    // One sensor is enough for a report; contacts between two solid shapes are ignored.
    if (!a->IsSensor() && !b->IsSensor()) {
        return;
    }
    auto* colliderA = reinterpret_cast<Collider2D*>(a->GetUserData().pointer);
    auto* colliderB = reinterpret_cast<Collider2D*>(b->GetUserData().pointer);
    if (colliderA != nullptr && colliderB != nullptr) {
        _began.emplace_back(colliderA, colliderB);
    }
}

namespace {

void Report(const Ref<Collider2D>& to, const Ref<Collider2D>& other, int64_t& reports) {
    // The handles are tested again because handlers of an earlier pair may have destroyed either
    // collider.
    if (!to || !other || !to->gameObject().activeInHierarchy()) {
        return;
    }
    to->gameObject().ForEachComponent<ITriggerHandler2D>([&](ITriggerHandler2D& handler) {
        // An earlier report may have switched this object or the other one off.
        auto* component = dynamic_cast<Component*>(&handler);
        if (component == nullptr || !component->isActiveAndEnabled() || !other || !to) {
            return;
        }
        // Counts handler calls, so an object with two active handlers adds two for one contact.
        ++reports;
        handler.OnTriggerEnter2D(*other.Get());
    });
}

}  // namespace

void Physics2DWorld::DeliverTriggerReports() {
    if (_began.empty()) {
        return;
    }
    // Take handles before any handler runs: a handler may destroy or switch off either side.
    // The list keeps its room from step to step, so steady play allocates nothing here.
    _delivering.clear();
    for (auto& [a, b] : _began) {
        _delivering.emplace_back(Ref<Collider2D>(a), Ref<Collider2D>(b));
    }
    // Emptied before the handlers run, so the raw pointers are gone by the time anything can be
    // destroyed.
    _began.clear();
    for (auto& [a, b] : _delivering) {
        Report(a, b, _reports);
        Report(b, a, _reports);
    }
    _delivering.clear();
}
