#pragma once
// The daily bonus: once per local calendar day, at start-up, coins and fragments of a level
// that climbs on consecutive days and falls by three for every day missed.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "collection/BonusReward.h"
#include "platform/engine/Event.h"

struct CloudSaveData;
class DateTime;

/// Class-wide service without an instance; `Init` runs once per application start.
class DailyBonusManager {
public:
    /// How long the start-up waits for a cloud record before deciding, in game seconds.
    static constexpr float kCloudWaitSeconds = 2;
    /// Levels fall by this much for every day missed.
    static constexpr int32_t kLevelsLostPerMissedDay = 3;

    /// Raised after a payment with the reward that was paid.
    static inline Event<BonusReward&> OnRewardAvailable{ClassWideEvent{}};

    /// The stored level ("bnsl", 0 when absent).
    static int32_t bonusLevel();
    /// Stores and flushes the level.
    static void SetBonusLevel(int32_t level);

    /// Start-up: loads the reward assets and the last-played time, then waits up to two seconds
    /// for a cloud record before the day's bonus step.
    static void Init();
    /// The reward assets by level.
    static const std::map<int32_t, std::shared_ptr<BonusReward>>& rewardAssets();
    /// The packed last-played time in use (from "ltp", possibly raised by a cloud record).
    static int64_t lastTimePlayed();
    /// True once the start-up wait is over and the bonus step has run.
    static bool startupDone();
    /// The reward of the last payment of this run, or null.
    static std::shared_ptr<BonusReward> lastPayment();

    /// The day's bonus step: pays the level's reward when a bonus is due.
    static void DoBonusReward();
    /// Whether a bonus is due today (recording today when it is, or when nothing was stored).
    static bool IsReady();
    /// Copies reward ranges into the assets: entry L - 1 into the asset of level L; levels
    /// without an entry keep theirs.
    static void ApplyRewardTable(const std::vector<DailyBonusReward>& table);

    /// The civil day number of a date on the local calendar (UTC dates are converted).
    static int64_t LocalDayNumber(DateTime date);
};
