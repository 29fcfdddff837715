#pragma once
// Deterministic hashing and value noise, the same on every machine and every run.

#include <cstdint>

namespace tools {

/// A well-mixed 32-bit hash of two integers and a seed.
uint32_t Hash(int32_t x, int32_t y, uint32_t seed);
/// A value from 0 to 1 drawn from the hash.
float HashUnit(int32_t x, int32_t y, uint32_t seed);
/// Smooth value noise from 0 to 1 at (x, y), one cell per unit.
float ValueNoise(float x, float y, uint32_t seed);
/// Several octaves of value noise (each twice as fine and half as strong), 0 to 1.
float FractalNoise(float x, float y, uint32_t seed, int octaves);

/// A small deterministic random sequence (xorshift), for tools that scatter things.
class Sequence {
public:
    explicit Sequence(uint32_t seed) : _state(seed == 0 ? 0x9E3779B9u : seed) {}
    /// The next value from 0 (inclusive) to 1 (exclusive).
    float Next();
    /// The next value from `low` to `high`.
    float Range(float low, float high) { return low + (high - low) * Next(); }

private:
    uint32_t _state;
};

}  // namespace tools
