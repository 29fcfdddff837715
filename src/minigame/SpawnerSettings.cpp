/*
 * Turns the authored ranges into a delay and a cap for a given clock value, by blending start and
 * end factors linearly.
 */
#include "minigame/SpawnerSettings.h"

#include <fmt/format.h>

#include "platform/engine/Random.h"

namespace Brisko::MiniGame {

namespace {
// Not clamped: a t outside 0 to 1 goes beyond the end values.
float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
}  // namespace

Vector2 SpawnerSettings::spawnDelay(float t) const {
    return _spawnDelay * Lerp(spawnRateMultiplierRange.x, spawnRateMultiplierRange.y, t);
}

// The fraction is cut off. With factors 1 to 3 and a base of 2, t = 0.4 gives 1.8 * 2 = 3.6, so 3.
int SpawnerSettings::maxActiveSpawns(float t) const {
    return static_cast<int>(Lerp(maxSpawnsMultiplierRange.x, maxSpawnsMultiplierRange.y, t) *
                            static_cast<float>(_maxActiveSpawns));
}

float SpawnerSettings::GetSpawnDelay(float t, bool hasRateModifier) const {
    Vector2 range = spawnDelay(t);
    float delay = Random::Range(range.x, range.y);
    // Both reductions can apply: 0.625 seconds becomes 0.0625, then 0.03125.
    if (allowQuickSpawn && Random::value() < quickSpawnChance) {
        delay *= 0.1f;
    }
    if (hasRateModifier) {
        delay *= 0.5f;
    }
    return delay;
}

std::string SpawnerSettings::Describe() const {
    return fmt::format("active: {} spawnDelay: ({}, {}) maxActiveSpawns: {} gameTime: [{}, {}]",
                       active, _spawnDelay.x, _spawnDelay.y, _maxActiveSpawns, minGameTime,
                       maxGameTime);
}

}  // namespace Brisko::MiniGame
