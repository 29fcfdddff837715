/*
 * Draws all random values from one shared xoshiro256** state, seeded through SplitMix64. Each draw
 * advances that state, so adding or reordering calls changes every later result for the same seed.
 */
#include "platform/engine/Random.h"

#include <cmath>
#include <numbers>

namespace {

struct State {
    uint64_t s[4];
};

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

State Seeded(uint64_t seed) {
    State state;
    for (auto& word : state.s) {
        // SplitMix advances seed by reference, so the four words differ and cannot all be zero, a
        // state the generator would never leave.
        word = SplitMix(seed);
    }
    return state;
}

State& Current() {
    static State state = Seeded(0);
    return state;
}

uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

void Random::InitState(uint64_t seed) {
    Current() = Seeded(seed);
}

uint64_t Random::NextBits() {
    auto& s = Current().s;
    // Taken from s[1] before the steps below overwrite it, as is t.
    uint64_t result = Rotl(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (minInclusive == maxExclusive) {
        return minInclusive;
    }
    // Swapped bounds are accepted: 5 and 2 draw from 2 to 4. The 64-bit type keeps the span from
    // overflowing.
    int64_t low = std::min(minInclusive, maxExclusive);
    int64_t high = std::max(minInclusive, maxExclusive);
    auto span = static_cast<uint64_t>(high - low);
    // Multiply-shift maps 32 random bits onto the span without a division.
    uint64_t bits = NextBits() >> 32;
    // For 1 and 7 the span is 6; bits of 2^31 give 3, so the result is 4.
    return static_cast<int>(low + static_cast<int64_t>((bits * span) >> 32));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 steps, so both 0 and 1 can come out.
    return static_cast<float>(NextBits() >> 40) / 16777215.0f;
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

Vector2 Random::insideUnitCircle() {
    float angle = value() * 2.0f * std::numbers::pi_v<float>;
    // Area grows with the square of the radius, so the root spreads points evenly: 0.25 becomes
    // radius 0.5.
    float radius = std::sqrt(value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

Vector3 Random::onUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float angle = value() * 2.0f * std::numbers::pi_v<float>;
    // Rounding could push the difference just below zero, where sqrt gives NaN.
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

Vector3 Random::insideUnitSphere() {
    // Volume grows with the cube of the radius, so 0.125 becomes 0.5.
    return onUnitSphere() * std::cbrt(value());
}
