/*
 * Turns grid points into repeatable pseudo-random values and blends them into smooth noise, each
 * function building on the one before. The sequence stands apart: it advances its own state, so
 * its results depend on the order of calls.
 */
#include "common/Noise.h"

#include <cmath>

namespace tools {

uint32_t Hash(int32_t x, int32_t y, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B1u;
    h ^= static_cast<uint32_t>(x) * 0x85EBCA77u;
    // Rotating between the two inputs keeps x and y from playing interchangeable parts.
    h = (h << 13) | (h >> 19);
    h ^= static_cast<uint32_t>(y) * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

float HashUnit(int32_t x, int32_t y, uint32_t seed) {
    // Keeps 24 bits, which a float holds exactly, so the result stays below 1.
    return static_cast<float>(Hash(x, y, seed) >> 8) / 16777216.0f;
}

float ValueNoise(float x, float y, uint32_t seed) {
    // Floor, unlike a plain cast, also works below zero: -0.25 lies in cell -1 at fraction 0.75.
    float fx = std::floor(x), fy = std::floor(y);
    auto ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
    float tx = x - fx, ty = y - fy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    float a = HashUnit(ix, iy, seed), b = HashUnit(ix + 1, iy, seed);
    float c = HashUnit(ix, iy + 1, seed), d = HashUnit(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float FractalNoise(float x, float y, uint32_t seed, int octaves) {
    float sum = 0, weight = 1, total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += ValueNoise(x, y, seed + static_cast<uint32_t>(i) * 7919u) * weight;
        total += weight;
        weight *= 0.5f;
        x *= 2;
        y *= 2;
    }
    // Dividing by the summed weights (1.75 for three octaves) keeps the range; octaves must be at
    // least 1.
    return sum / total;
}

float Sequence::Next() {
    // A zero state would stay zero for good, which is why the constructor replaces a zero seed.
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return static_cast<float>(_state >> 8) / 16777216.0f;
}

}  // namespace tools
