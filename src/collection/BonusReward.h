#pragma once
// The reward of one daily bonus level, an authored record of "Reward Assets".

#include <cstdint>
#include <memory>
#include <string>

#include "config/RemoteConfigSettings.h"

/// Coins and fragments paid for one bonus level, and what the last payment gave.
class BonusReward {
public:
    /// The level this reward pays for.
    int32_t bonusLevel = 0;
    /// Coins range: `x` minimum (inclusive), `y` maximum (exclusive; equal ends pay `x`).
    IntPair coinsRange;
    /// Fragments range, as the coins range.
    IntPair fragmentsRange;
    /// The picture shown with the reward (an interface art file).
    std::string rewardIcon;
    /// Set at payment time: the level was capped.
    bool maxedOut = false;
    /// The amounts paid by the last payment.
    int32_t awardedCoins = 0;
    int32_t awardedFragments = 0;

    /// The reward of an authored record; nothing (with a logged error) for a broken record.
    static std::shared_ptr<BonusReward> FromRecord(const std::string& name);
    /// Draws the amounts from the ranges and pays them into the bank.
    void GiveItems();
};
