// Lines of sight from the eye to the face centres of a block's cubes.

#include "core/CubeSight.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "core/Cube.h"
#include "core/GameBlock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/BoxCollider.h"
#include "platform/input/Physics.h"

namespace CubeSight {

// Answers what an eye point can see of a block by casting rays at the box colliders of its cubes.
// OccludersOf first collects the possible blockers. SeenFaces then sends a ray to the centre of
// each face turned toward the eye and asks Hidden whether another box is met sooner, and the wider
// questions about cubes and pairs build on that. Nothing is kept between calls. An occluder list
// holds raw pointers and world positions from the moment it was made, so it must be collected
// again after cubes move, are hidden or are destroyed.
std::vector<Occluder> OccludersOf(const GameBlock& block) {
    std::vector<Occluder> occluders;
    occluders.reserve(block.cubes.size());
    for (const Ref<Cube>& cube : block.cubes) {
        if (!cube || !cube->gameObject().activeInHierarchy()) {
            continue;
        }
        auto* collider = cube->gameObject().GetComponent<BoxCollider>();
        if (collider == nullptr || !collider->enabled()) {
            continue;
        }
        const Transform& t = cube->transform();
        Vector3 half = glm::abs(collider->size) * 0.5f;
        // By the triangle inequality this sum is at least the length of the three half edges added
        // together, so corners stay inside the sphere. An unscaled 1x1x1 box gets 1.5, while its
        // corners are about 0.87 away.
        float radius = glm::length(t.TransformDirection(Vector3(half.x, 0, 0))) +
                       glm::length(t.TransformDirection(Vector3(0, half.y, 0))) +
                       glm::length(t.TransformDirection(Vector3(0, 0, half.z)));
        occluders.push_back({cube.Get(), collider, t.TransformPoint(collider->center), radius});
    }
    return occluders;
}

bool Hidden(const Ray& ray, float distance, const Cube& target,
            const std::vector<Occluder>& occluders) {
    for (const Occluder& o : occluders) {
        // The target is usually in the list too, and its own box must not count as a blocker.
        if (o.cube == &target) {
            continue;
        }
        // A cheap bounding-sphere test first: most cubes are nowhere near the ray.
        Vector3 toCentre = o.centre - ray.origin;
        float along = glm::dot(toCentre, ray.direction);
        // Drops spheres wholly behind the eye or wholly beyond the target. With distance 10 and
        // radius 1.5, a centre 12 along the ray is skipped (10.5 > 10), one at 11 is kept.
        if (along + o.radius < 0 || along - o.radius > distance) {
            continue;
        }
        // Pythagoras gives the squared distance from the centre to the ray's line, which holds
        // only for a direction of length 1. A centre at (3, 4, 0) and a ray along x give 25 - 9 =
        // 16, so 4 aside.
        float aside = glm::dot(toCentre, toCentre) - along * along;
        if (aside > o.radius * o.radius) {
            continue;
        }
        RaycastHit hit;
        if (Physics::RaycastCollider(*o.collider, ray, hit) && hit.distance < distance) {
            return true;
        }
    }
    return false;
}

std::vector<SeenFace> SeenFaces(const Cube& cube, const Vector3& eye,
                                const std::vector<Occluder>& occluders) {
    std::vector<SeenFace> seen;
    auto* collider = cube.gameObject().GetComponent<BoxCollider>();
    if (collider == nullptr || !cube.gameObject().activeInHierarchy()) {
        return seen;
    }
    const Transform& t = cube.transform();
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            Vector3 offset(0);
            offset[axis] = side * std::abs(collider->size[axis]) * 0.5f;
            Vector3 centre = t.TransformPoint(collider->center + offset);
            Vector3 toEye = eye - centre;
            float distance = glm::length(toEye);
            Vector3 normal = t.TransformDirection(offset);
            // The negated test also rejects NaN. Either length being zero would make the divisions
            // below meaningless.
            if (!(distance > 0) || glm::length(normal) <= 0) {
                continue;
            }
            // The cosine of the angle between normal and line of sight: 0.5 at 60 degrees, 0 edge
            // on, negative when turned away.
            float facing = glm::dot(glm::normalize(normal), toEye / distance);
            if (facing <= 0) {
                continue;
            }
            Ray ray{eye, -toEye / distance};
            RaycastHit own;
            // Blockers are compared with the point where the ray enters this cube's own box.
            if (!Physics::RaycastCollider(*collider, ray, own) ||
                Hidden(ray, own.distance, cube, occluders)) {
                continue;
            }
            SeenFace face{centre, facing};
            for (int k = 0; k < 2; ++k) {
                Vector3 edge(0);
                // Wraps round to the two axes lying in the face: axis 2 gives 0 and 1.
                const int other = (axis + 1 + k) % 3;
                edge[other] = std::abs(collider->size[other]) * 0.5f;
                face.across[k] = t.TransformDirection(edge);
            }
            seen.push_back(face);
        }
    }
    std::sort(seen.begin(), seen.end(),
              [](const SeenFace& a, const SeenFace& b) { return a.facing > b.facing; });
    return seen;
}

// Tests the points at plus and minus half of each `across` vector, so the result is 0 to 4. Pass
// the same eye that produced the face.
int SeenInnerPoints(const Cube& cube, const SeenFace& face, const Vector3& eye,
                    const std::vector<Occluder>& occluders) {
    auto* collider = cube.gameObject().GetComponent<BoxCollider>();
    if (collider == nullptr) {
        return 0;
    }
    int reached = 0;
    for (const Vector3& across : face.across) {
        for (float side : {-0.5f, 0.5f}) {
            Vector3 toPoint = face.centre + across * side - eye;
            float distance = glm::length(toPoint);
            if (!(distance > 0)) {
                continue;
            }
            Ray ray{eye, toPoint / distance};
            RaycastHit own;
            if (Physics::RaycastCollider(*collider, ray, own) &&
                !Hidden(ray, own.distance, cube, occluders)) {
                ++reached;
            }
        }
    }
    return reached;
}

bool CanBeSeen(const Cube& cube, const Vector3& eye, const std::vector<Occluder>& occluders) {
    return !SeenFaces(cube, eye, occluders).empty();
}

std::vector<bool> VisibleCubes(const GameBlock& block, const Vector3& eye) {
    // Collected once and shared by all cubes of the block.
    std::vector<Occluder> occluders = OccludersOf(block);
    std::vector<bool> visible(block.cubes.size(), false);
    for (size_t i = 0; i < block.cubes.size(); ++i) {
        const Ref<Cube>& cube = block.cubes[i];
        visible[i] = cube && CanBeSeen(*cube, eye, occluders);
    }
    return visible;
}

bool HasVisiblePair(const GameBlock& block, const Vector3& eye) {
    std::vector<bool> visible = VisibleCubes(block, eye);
    std::unordered_map<int32_t, int> seenOfDesign;
    for (size_t i = 0; i < block.cubes.size(); ++i) {
        // A missing cube has `visible` false, so it is never dereferenced. Designs 5, 7, 5, all
        // seen, give true at the third cube.
        if (visible[i] && ++seenOfDesign[block.cubes[i]->textureIndex()] >= 2) {
            return true;
        }
    }
    return false;
}

}  // namespace CubeSight
