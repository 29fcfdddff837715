/*
 * Keeps the list of registered box colliders and finds where a ray enters one. A cast walks the
 * list, skips colliders that are inactive or about to be destroyed, runs the single-box test on
 * the rest and keeps the closest entry. That test moves the ray into the box's local space and
 * clips it against three pairs of faces. The list holds plain pointers, so a collider must leave
 * it before it is destroyed.
 */
#include "platform/input/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ClassState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace {

std::vector<BoxCollider*>& Colliders() {
    static std::vector<BoxCollider*> colliders;
    return colliders;
}

const ClassStateReset physicsReset{[] { Colliders().clear(); }};

// Below this the object's matrix has no usable inverse (a box scaled to nothing).
constexpr float kMinDeterminant = 1e-12f;

}  // namespace

bool Physics::RaycastCollider(BoxCollider& collider, const Ray& ray, RaycastHit& hit) {
    float length = glm::length(ray.direction);
    // The negated comparison rejects a NaN length as well as zero.
    if (!(length > 0) || !std::isfinite(length)) {
        return false;
    }
    Vector3 direction = ray.direction / length;
    const Matrix4& toWorld = collider.transform().localToWorldMatrix();
    if (std::abs(glm::determinant(toWorld)) < kMinDeterminant) {
        return false;
    }
    // Work in the box's local space, where it is axis-aligned. The local direction is not
    // normalised, so the ray parameter stays a world distance.
    Matrix4 toLocal = glm::inverse(toWorld);
    Vector3 origin = Vector3(toLocal * Vector4(ray.origin, 1));
    // For a unit box on an object scaled by 2, a ray from z = -5 along +z becomes origin -2.5 and
    // direction 0.5. The low face at -0.5 gives (-0.5 + 2.5) / 0.5 = 4, the world distance.
    Vector3 localDir = Vector3(toLocal * Vector4(direction, 0));
    Vector3 half = glm::abs(collider.size) * 0.5f;
    Vector3 lo = collider.center - half;
    Vector3 hi = collider.center + half;

    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    int nearAxis = -1;
    float nearSign = 0;
    // The ray is inside the box only when it is between the faces of every axis, so the largest
    // near value is the entry and the smallest far value the exit. An entry beyond the exit is a
    // miss.
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(localDir[axis]) < 1e-12f) {
            if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) {
                return false;
            }
            continue;
        }
        float t1 = (lo[axis] - origin[axis]) / localDir[axis];
        float t2 = (hi[axis] - origin[axis]) / localDir[axis];
        // Entering through the low face means the face points towards -axis.
        float sign = -1;
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1;
        }
        if (t1 > tNear) {
            tNear = t1;
            nearAxis = axis;
            nearSign = sign;
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar) {
            return false;
        }
    }
    // A negative entry means the origin is inside the box or the box lies behind it.
    if (nearAxis < 0 || tNear < 0) {
        return false;
    }
    Vector3 localNormal{0, 0, 0};
    localNormal[nearAxis] = nearSign;
    // Normals transform by the inverse transpose.
    Vector3 worldNormal = Vector3(glm::transpose(toLocal) * Vector4(localNormal, 0));
    float normalLength = glm::length(worldNormal);

    hit.collider = Ref<BoxCollider>(collider);
    hit.distance = tNear;
    hit.point = ray.origin + direction * tNear;
    hit.normal = normalLength > 0 ? worldNormal / normalLength : localNormal;
    return true;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    bool found = false;
    RaycastHit best;
    for (BoxCollider* c : Colliders()) {
        if (!c->isActiveAndEnabled() || c->IsDestroyPending()) {
            continue;
        }
        RaycastHit candidate;
        // The strict comparison keeps the earlier registered collider when two are equally near.
        if (RaycastCollider(*c, ray, candidate) && candidate.distance <= maxDistance &&
            (!found || candidate.distance < best.distance)) {
            best = candidate;
            found = true;
        }
    }
    if (found) {
        hit = best;
    }
    return found;
}

void Physics::Register(BoxCollider& collider) {
    auto& all = Colliders();
    if (std::find(all.begin(), all.end(), &collider) == all.end()) {
        all.push_back(&collider);
    }
}

void Physics::Unregister(BoxCollider& collider) {
    std::erase(Colliders(), &collider);
}

int Physics::colliderCount() {
    return static_cast<int>(Colliders().size());
}
