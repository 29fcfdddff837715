/*
 * Turns a component's fields and its object's scale into one Box2D fixture, placed on the
 * neighbouring Rigidbody2D's body or on a static body made here. Attach and Detach change the
 * fixture and the world's collider list together. BuildFixture stores the key of what it built,
 * and the world compares it with CurrentKey before each step to decide on a Rebuild. Attach and
 * Detach rely on the stored Box2D pointers only while the world's generation equals the recorded
 * one.
 */
#include "platform/physics2d/Collider2D.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics2d/Physics2DWorld.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace {

constexpr float kRadiansPerDegree = 3.14159265358979f / 180;
// Box2D refuses degenerate shapes; a collapsed object keeps a sliver of a shape.
constexpr float kMinimumExtentMeters = 0.001f;

uint64_t Mix(uint64_t key, uint64_t value) {
    // 64-bit FNV-1a over one word at a time: cheap, and any changed field changes the key.
    return (key ^ value) * 0x100000001b3ull;
}
// Takes the bit pattern, not a rounded number, so even the smallest change of a field changes the
// input to the key.
uint64_t Bits(float value) {
    return std::bit_cast<uint32_t>(value);
}

// Absolute values keep extents positive for mirrored objects, whose scale is negative.
Vector2 Scale2D(const Transform& t) {
    Vector3 s = t.lossyScale();
    return {std::fabs(s.x), std::fabs(s.y)};
}

}  // namespace

Collider2D::~Collider2D() = default;

Ref<Rigidbody2D> Collider2D::attachedRigidbody() const {
    if (_fixture == nullptr || _ownBody != nullptr) {
        return nullptr;
    }
    return gameObject().GetComponent<Rigidbody2D>();
}

uint64_t Collider2D::ShapeKey(const Vector2& scale) const {
    uint64_t key = 0xcbf29ce484222325ull;
    key = Mix(key, isTrigger ? 1 : 0);
    key = Mix(key, Bits(offset.x));
    key = Mix(key, Bits(offset.y));
    key = Mix(key, categoryBits);
    key = Mix(key, maskBits);
    key = Mix(key, Bits(scale.x));
    key = Mix(key, Bits(scale.y));
    return key;
}

uint64_t Collider2D::CurrentKey() const {
    return ShapeKey(Scale2D(transform()));
}

void Collider2D::OnEnable() {
    Attach();
}

void Collider2D::OnDisable() {
    Detach();
}

void Collider2D::OnDestroy() {
    Detach();
}

// Can be called again at no cost: a fixture in the current world is left alone. When the
// Rigidbody2D has no live body yet, _fixture stays null, and Rigidbody2D::OnEnable calls back here
// for enabled colliders that are not in the world.
void Collider2D::Attach() {
    if (_fixture != nullptr && Physics2DWorld::Existing() != nullptr &&
        Physics2DWorld::Existing()->generation() == _worldGeneration) {
        return;
    }
    // Pointers left from an earlier world are dropped, not destroyed, since that world freed its
    // bodies and fixtures itself.
    _fixture = nullptr;
    _ownBody = nullptr;
    Physics2DWorld& world = Physics2DWorld::Get();
    b2Body* body = nullptr;
    if (Rigidbody2D* rb = gameObject().GetComponent<Rigidbody2D>()) {
        if (!rb->Alive()) {
            return;  // the body joins its shapes when it is made
        }
        body = rb->_body;
    } else {
        const Transform& t = transform();
        Vector3 p = t.position();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = Physics2DWorld::ToMeters({p.x, p.y});
        def.angle = t.eulerAngles().z * kRadiansPerDegree;
        _ownBody = world.world().CreateBody(&def);
        body = _ownBody;
    }
    BuildFixture(*body);
    _worldGeneration = world.generation();
    world.AddCollider(*this);
}

void Collider2D::BuildFixture(b2Body& body) {
    Vector2 scale = Scale2D(transform());
    _fixture = MakeFixture(body, scale);
    b2Filter filter;
    filter.categoryBits = categoryBits;
    filter.maskBits = maskBits;
    _fixture->SetFilterData(filter);
    _fixture->SetSensor(isTrigger);
    // Physics2DWorld::BeginContact reads this pointer back to find the collider behind a fixture.
    _fixture->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    _shapeKey = ShapeKey(scale);
}

// The body, the list entry and the generation stay as they are, so this can run while the world
// walks its collider list. It needs a live fixture.
void Collider2D::Rebuild() {
    b2Body* body = _fixture->GetBody();
    body->DestroyFixture(_fixture);
    BuildFixture(*body);
}

void Collider2D::Detach() {
    Physics2DWorld* world = Physics2DWorld::Existing();
    if (_fixture != nullptr && world != nullptr && world->generation() == _worldGeneration) {
        // Leaves the list first, so the next step cannot reach a collider without a fixture.
        world->RemoveCollider(*this);
        if (_ownBody != nullptr) {
            // Destroying a body destroys its fixtures too, so the shape needs no call of its own
            // here.
            world->world().DestroyBody(_ownBody);
        } else {
            _fixture->GetBody()->DestroyFixture(_fixture);
        }
    }
    // Cleared in both cases, which makes a second Detach, as from OnDestroy after OnDisable, do
    // nothing.
    _fixture = nullptr;
    _ownBody = nullptr;
}

uint64_t BoxCollider2D::ShapeKey(const Vector2& scale) const {
    return Mix(Mix(Collider2D::ShapeKey(scale), Bits(size.x)), Bits(size.y));
}

b2Fixture* BoxCollider2D::MakeFixture(b2Body& body, const Vector2& scale) const {
    // A width of 50 units at scale 2 gives 50 * 2 / 2 / 100 = 0.5 metres of half width; a width of
    // 0 gives the minimum, 0.001.
    float halfWidth = std::max(std::fabs(size.x) * scale.x / 2 / Physics2DWorld::kUnitsPerMeter,
                               kMinimumExtentMeters);
    float halfHeight = std::max(std::fabs(size.y) * scale.y / 2 / Physics2DWorld::kUnitsPerMeter,
                                kMinimumExtentMeters);
    b2PolygonShape box;
    box.SetAsBox(halfWidth, halfHeight,
                 Physics2DWorld::ToMeters({offset.x * scale.x, offset.y * scale.y}), 0);
    b2FixtureDef def;
    def.shape = &box;
    def.density = 1;
    return body.CreateFixture(&def);
}

uint64_t CircleCollider2D::ShapeKey(const Vector2& scale) const {
    return Mix(Collider2D::ShapeKey(scale), Bits(radius));
}

b2Fixture* CircleCollider2D::MakeFixture(b2Body& body, const Vector2& scale) const {
    b2CircleShape circle;
    // Radius 50 at scale (1, 3) gives 50 * 3 / 100 = 1.5 metres, since a circle cannot be
    // stretched along one axis.
    circle.m_radius =
        std::max(std::fabs(radius) * std::max(scale.x, scale.y) / Physics2DWorld::kUnitsPerMeter,
                 kMinimumExtentMeters);
    circle.m_p = Physics2DWorld::ToMeters({offset.x * scale.x, offset.y * scale.y});
    b2FixtureDef def;
    def.shape = &circle;
    def.density = 1;
    return body.CreateFixture(&def);
}
