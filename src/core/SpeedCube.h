#pragma once
// The speed mode: a small block against a short fixed limit.

#include <cstdint>

#include "core/TimedGame.h"

/// A timed game with its own reward ranges, a shorter legal minimum and a higher chance that
/// a chest pays currency. "SpeedCube" plays it on a 3x3x3 block with a 30-second limit.
class SpeedCube : public TimedGame {
public:
    /// The shortest time (ms) a speed game can record.
    static constexpr int64_t kMinLegalSpeedTime = 3000;

    /// Percent chance that a chest pays currency instead of a design.
    int defaultDiscoveryTypeModifier() const override;
    /// Smallest coin reward.
    int MinCoins() const override;
    /// Coin reward bound (exclusive).
    int MaxCoins() const override;
    /// Smallest fragment reward.
    int MinFragments() const override;
    /// Fragment reward bound (exclusive).
    int MaxFragments() const override;
    /// Only a time of at least three seconds can be recorded.
    bool IsScoreLegal(int64_t value) const override { return value >= kMinLegalSpeedTime; }
};
