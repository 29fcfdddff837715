#pragma once
// What the camera can see of a block's cubes. The fixed-rotation dead-end check and the
// automation bot both ask here, so they agree on which cubes a player can reach.

#include <vector>

#include "platform/engine/Math.h"
#include "platform/gfx/Ray.h"

class BoxCollider;
class Cube;
class GameBlock;

namespace CubeSight {

/// A cube of the block that can hide another: its box and a sphere around it.
struct Occluder {
    Cube* cube = nullptr;
    BoxCollider* collider = nullptr;
    Vector3 centre{0, 0, 0};
    float radius = 0;
};

/// Every active cube of `block` with an enabled collider.
std::vector<Occluder> OccludersOf(const GameBlock& block);

/// True when the ray meets one of `occluders` other than `target` nearer than `distance`.
bool Hidden(const Ray& ray, float distance, const Cube& target,
            const std::vector<Occluder>& occluders);

/// One face of a cube that a line from the eye reaches.
struct SeenFace {
    /// The face's centre in world space.
    Vector3 centre{0, 0, 0};
    /// How squarely it faces the eye (1: head on).
    float facing = 0;
    /// From the centre to the middle of two neighbouring edges of the face, in world space.
    Vector3 across[2] = {Vector3(0), Vector3(0)};
};

/// The faces of `cube` turned toward `eye` whose centres a line from `eye` reaches without
/// meeting another cube, most squarely facing first.
std::vector<SeenFace> SeenFaces(const Cube& cube, const Vector3& eye,
                                const std::vector<Occluder>& occluders);

/// How many of the four points of `face` halfway from its centre to its edges a line from `eye`
/// reaches without meeting another cube: a face seen only through the slit between two nearer
/// cubes shows its centre but at most two of these.
int SeenInnerPoints(const Cube& cube, const SeenFace& face, const Vector3& eye,
                    const std::vector<Occluder>& occluders);

/// True when some face of `cube` can be seen from `eye`.
bool CanBeSeen(const Cube& cube, const Vector3& eye, const std::vector<Occluder>& occluders);

/// For each cube of `block.cubes`, whether it can be seen from `eye` (false for a missing or
/// inactive cube).
std::vector<bool> VisibleCubes(const GameBlock& block, const Vector3& eye);

/// True when two cubes of one design can both be seen from `eye`.
bool HasVisiblePair(const GameBlock& block, const Vector3& eye);

}  // namespace CubeSight
