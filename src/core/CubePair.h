#pragma once
// Two pooled cubes that show the same design.

#include "platform/engine/Ref.h"

class Cube;

/// A pair lent to a block together; both cubes live in the catalogue's pool for the whole run.
struct CubePair {
    Ref<Cube> cube1;
    Ref<Cube> cube2;

    CubePair(Ref<Cube> first, Ref<Cube> second) : cube1(first), cube2(second) {}
    /// Same two cubes.
    bool operator==(const CubePair& other) const {
        return cube1 == other.cube1 && cube2 == other.cube2;
    }
};
