#pragma once
// The game's one random number generator: seedable, so a seeded run repeats exactly.

#include <cstdint>

#include "platform/engine/Math.h"

/// Class-wide uniform random numbers (xoshiro256**, the same on every platform).
class Random {
public:
    /// Restarts the sequence from `seed`.
    static void InitState(uint64_t seed);
    /// An integer from the lower end (inclusive) to the upper end (exclusive); the ends may come
    /// in either order, and equal ends give that value.
    static int Range(int minInclusive, int maxExclusive);
    /// A real between the two ends, both inclusive; the ends may come in either order.
    static float Range(float min, float max);
    /// A real from 0 to 1 inclusive.
    static float value();
    /// A point inside the unit circle.
    static Vector2 insideUnitCircle();
    /// A point inside the unit sphere.
    static Vector3 insideUnitSphere();
    /// A point on the unit sphere.
    static Vector3 onUnitSphere();
    /// The raw 64-bit output (for tests and hashing).
    static uint64_t NextBits();
};
