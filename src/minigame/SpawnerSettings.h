#pragma once
// A spawner's numbers: release delay and cap, which follow the difficulty clock, and sounds.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

class AudioClip;
struct Prefab;

namespace Brisko::MiniGame {

/// The settings asset of a spawner; each spawner works on its own copy (`runtimeSettings`).
struct SpawnerSettings {
    bool active = true;
    bool debugLogging = false;
    /// Factor on the delay at the start and at the end of the difficulty clock.
    Vector2 spawnRateMultiplierRange{1, 0.25f};
    /// Base delay range in seconds.
    Vector2 _spawnDelay{1, 1};
    /// Factor on the cap at the start and at the end of the difficulty clock.
    Vector2 maxSpawnsMultiplierRange{1, 3};
    int _maxActiveSpawns = 2;
    /// Normalised clock value before which the spawner does not release.
    float minGameTime = 0;
    /// Normalised clock value after which it stops altogether.
    float maxGameTime = 1;
    bool allowQuickSpawn = false;
    float quickSpawnChance = 0.25f;
    /// Widening of down-going trajectories.
    float targetWidthExtension = 25;
    /// Random size factor of pooled objects.
    Vector2 SpawnSizeRangeMultiplier{0.75f, 1};
    std::shared_ptr<AudioClip> spawnSFX;
    float SFXVolume = 1;
    float SFXPitchVariationPercent = 0;
    bool SFXLooped = false;
    bool SFXStopOnDespawn = false;
    int initialPoolCount = 1;
    /// What the spawner releases.
    std::vector<std::shared_ptr<const Prefab>> templates;
    /// Game time of the next timed release.
    float nextSpawnTime = 0;

    /// The delay range at normalised clock time `t`.
    Vector2 spawnDelay(float t) const;
    /// The cap of objects out at once at normalised clock time `t`.
    int maxActiveSpawns(float t) const;
    /// A drawn delay at `t`: a tenth of it for a quick release, half of it under a spawn-rate
    /// modifier.
    float GetSpawnDelay(float t, bool hasRateModifier) const;
    /// "active: .. maxActiveSpawns: .." for the diagnostic log lines.
    std::string Describe() const;
};

}  // namespace Brisko::MiniGame
