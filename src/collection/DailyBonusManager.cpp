/*
 * Pays the daily bonus during startup, after waiting a limited time for a cloud record. Init
 * rebuilds the shared BonusState, listens for cloud data, loads the reward assets and starts the
 * waiting coroutine. OnCloudData can move the level and the last-played time forward before
 * FinishStartup calls DoBonusReward. There IsReady decides by local calendar day whether a bonus
 * is due, and the days since the last play set its level.
 */
#include "collection/DailyBonusManager.h"

#include <algorithm>
#include <optional>
#include <string>

#include "collection/Compendium.h"
#include "config/RemoteConfigManager.h"
#include "persistence/CloudSaveData.h"
#include "persistence/DateTime.h"
#include "persistence/GPG_AutoCloudSaveSystem.h"
#include "persistence/PackedDate.h"
#include "persistence/PreferenceKeys.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "platform/os/TimeZone.h"
#include "ui/CoroutineHost.h"

namespace {

struct BonusState {
    // Keyed by bonus level; the map's ordering makes its last key the highest level that has a
    // reward.
    std::map<int32_t, std::shared_ptr<BonusReward>> rewardAssets;
    int64_t lastTimePlayed = 0;
    bool cloudDataReceived = false;
    bool startupDone = false;
    // The Time::time() value at which the wait ends, not a duration.
    float timeout = 0;
    EventToken cloudToken;
    std::shared_ptr<BonusReward> lastPayment;
};

BonusState& Data() {
    static BonusState state;
    return state;
}

const ClassStateReset kReset{[] {
    // Unsubscribing must come first: the token is lost when the state is overwritten, and the
    // subscription could then no longer be ended.
    GPG_AutoCloudSaveSystem::CloudDataRetrieved.Unsubscribe(Data().cloudToken);
    Data() = BonusState{};
}};

// A stored date text; one that does not parse counts as never stored, with a warning.
DateTime ReadStoredDate(const PrefKey<std::string_view>& key) {
    const std::string text = PreferenceKeys::Read(key);
    if (auto date = PackedDate::FromText(text)) {
        return *date;
    }
    Log::Warning("Daily bonus: the stored date '" + std::string(key.name) + "' = '" + text +
                 "' cannot be read; it counts as never stored");
    // The result is dereferenced unchecked, so kAbsentText must remain a text that FromText can
    // read.
    return *PackedDate::FromText(PackedDate::kAbsentText);
}

bool IsNeverStored(DateTime date) {
    return date.Ticks() == 0 && date.Kind() == DateTimeKind::Unspecified;
}

void OnCloudData(const CloudSaveData& record) {
    BonusState& d = Data();
    d.cloudDataReceived = true;
    // Only the first record is taken; ending the subscription here keeps later ones from changing
    // the level or time again.
    GPG_AutoCloudSaveSystem::CloudDataRetrieved.Unsubscribe(d.cloudToken);
    auto cloudTime = PackedDate::Unpack(record.timeSaved);
    auto localTime = PackedDate::Unpack(d.lastTimePlayed);
    // A readable cloud time wins when it is later, or when the local one cannot be unpacked.
    if (cloudTime && (!localTime || cloudTime->Ticks() > localTime->Ticks())) {
        d.lastTimePlayed = record.timeSaved;
    }
    // The level can only rise here: local 4 and cloud 7 give 7, while cloud 3 leaves 4.
    if (record.bonusLevel > DailyBonusManager::bonusLevel()) {
        DailyBonusManager::SetBonusLevel(record.bonusLevel);
    }
}

void FinishStartup() {
    BonusState& d = Data();
    if (!d.cloudDataReceived) {
        // A record arriving after the wait is not merged here.
        GPG_AutoCloudSaveSystem::CloudDataRetrieved.Unsubscribe(d.cloudToken);
    }
    // The day count uses d.lastTimePlayed, read in Init or taken from the cloud, so the time
    // stamped below matters to the next start and not to this payment.
    DailyBonusManager::DoBonusReward();
    Compendium::SaveCompendiumData(true);
    PreferenceKeys::Write(PreferenceKeys::LastTimePlayed, PackedDate::ToText(DateTime::UtcNow()));
    d.startupDone = true;
}

Routine WaitForCloudThenReward() {
    while (!Data().cloudDataReceived && Time::time() < Data().timeout) {
        co_await NextFrame{};
    }
    FinishStartup();
}

}  // namespace

int32_t DailyBonusManager::bonusLevel() {
    return PreferenceKeys::Read(PreferenceKeys::BonusLevel);
}

void DailyBonusManager::SetBonusLevel(int32_t level) {
    PreferenceKeys::Write(PreferenceKeys::BonusLevel, level);
}

void DailyBonusManager::Init() {
    BonusState& d = Data();
    GPG_AutoCloudSaveSystem::CloudDataRetrieved.Unsubscribe(d.cloudToken);
    d = BonusState{};
    d.cloudToken = GPG_AutoCloudSaveSystem::CloudDataRetrieved.Subscribe(OnCloudData);
    for (const auto& [name, record] : Resources::LoadAll("Reward Assets")) {
        if (auto reward = BonusReward::FromRecord(name)) {
            // When two assets have the same level, the one loaded later replaces the earlier.
            d.rewardAssets[reward->bonusLevel] = std::move(reward);
        }
    }
    d.lastTimePlayed = PackedDate::Pack(ReadStoredDate(PreferenceKeys::LastTimePlayed));
    d.timeout = Time::time() + kCloudWaitSeconds;
    CoroutineHost::StartCR(WaitForCloudThenReward());
}

const std::map<int32_t, std::shared_ptr<BonusReward>>& DailyBonusManager::rewardAssets() {
    return Data().rewardAssets;
}

int64_t DailyBonusManager::lastTimePlayed() {
    return Data().lastTimePlayed;
}

bool DailyBonusManager::startupDone() {
    return Data().startupDone;
}

std::shared_ptr<BonusReward> DailyBonusManager::lastPayment() {
    return Data().lastPayment;
}

// Numbers local calendar days, so subtracting two results gives days between dates whatever the
// hour. UTC dates are converted to local time first; other kinds are taken as local already. At
// UTC+2, 23:30 UTC is 01:30 the next morning and so gets the next day's number.
int64_t DailyBonusManager::LocalDayNumber(DateTime date) {
    int64_t localTicks = date.Ticks();
    if (date.Kind() == DateTimeKind::Utc) {
        const UtcTime instant{TickDuration{date.Ticks() - DateTime::kUnixEpochTicks}};
        localTicks =
            TimeZone::ToLocal(instant).time_since_epoch().count() + DateTime::kUnixEpochTicks;
    }
    return localTicks / DateTime::kTicksPerDay;
}

// Asking has a side effect: a true answer also stores today, so a second call on the same day
// returns false.
bool DailyBonusManager::IsReady() {
    const DateTime today = DateTime::Today();
    const DateTime stored = ReadStoredDate(PreferenceKeys::LastDailyBonusDay);
    const std::string todayText = PackedDate::ToText(today);
    // The first run only starts the count; the earliest bonus falls on a later local day.
    if (IsNeverStored(stored)) {
        PreferenceKeys::Write(PreferenceKeys::LastDailyBonusDay, todayText);
        return false;
    }
    const int64_t todayNumber = LocalDayNumber(today);
    const int64_t storedNumber = LocalDayNumber(stored);
    if (storedNumber > todayNumber) {
        // The clock was set back: start counting from today rather than lock the bonus out
        // until the stored day comes round again.
        Log::Warning("Daily bonus: the last bonus day is later than today; today is stored");
        PreferenceKeys::Write(PreferenceKeys::LastDailyBonusDay, todayText);
        return false;
    }
    if (todayNumber > storedNumber) {
        PreferenceKeys::Write(PreferenceKeys::LastDailyBonusDay, todayText);
        return true;
    }
    return false;
}

void DailyBonusManager::DoBonusReward() {
    if (!IsReady()) {
        return;
    }
    BonusState& d = Data();
    // This check also guards rbegin() below, which needs a non-empty map.
    if (d.rewardAssets.empty()) {
        Log::Error("Daily bonus: no reward assets in 'Reward Assets'; nothing is paid");
        return;
    }
    // Civil days between the local dates, so a 23- or 25-hour day is one day; a last-played
    // time later than now (clock set back) counts as now.
    const auto last = PackedDate::Unpack(d.lastTimePlayed);
    // A time that cannot be unpacked counts as day 0, which makes the gap as large as today's day
    // number.
    const int64_t lastDay = last ? LocalDayNumber(*last) : 0;
    const int64_t days = std::max<int64_t>(0, LocalDayNumber(DateTime::Today()) - lastDay);

    int64_t level = bonusLevel();
    // The loss is charged for the whole gap. With a loss of 1 per day, level 5 after 3 days drops
    // to 2, and the increment below makes it 3. The 64-bit values keep a huge gap from overflowing
    // before the floor of 0 applies.
    if (days >= 2) {
        level = std::max<int64_t>(0, level - kLevelsLostPerMissedDay * days);
    }
    level += 1;
    // Capped at the setting and at the highest level that has a reward.
    const int64_t cap = std::min<int64_t>(RemoteConfigManager::settings().MaxBonusLevel,
                                          d.rewardAssets.rbegin()->first);
    // Reaching the cap is not being capped: with a cap of 7, level 6 becomes 7 and stays uncapped,
    // while 7 becomes 8 and is brought back to 7 as capped.
    const bool capped = level > cap;
    if (capped) {
        level = cap;
    }
    // Stored before the asset lookup, so a level without a reward still counts as reached.
    SetBonusLevel(static_cast<int32_t>(level));
    auto asset = d.rewardAssets.find(static_cast<int32_t>(level));
    if (asset == d.rewardAssets.end()) {
        Log::Error("Daily bonus: no reward asset for level " + std::to_string(level) +
                   "; nothing is paid");
        return;
    }
    BonusReward& reward = *asset->second;
    // Set on every payment, because the asset is shared and would otherwise keep the flag of an
    // earlier one.
    reward.maxedOut = capped;
    reward.GiveItems();
    d.lastPayment = asset->second;
    OnRewardAvailable.Raise(reward);
}

// Row 0 of the table belongs to level 1, and assets whose level has no row keep their ranges. Call
// it after Init, which discards the assets and loads them anew.
void DailyBonusManager::ApplyRewardTable(const std::vector<DailyBonusReward>& table) {
    for (auto& [level, reward] : Data().rewardAssets) {
        if (level >= 1 && static_cast<size_t>(level) <= table.size()) {
            reward->coinsRange = table[static_cast<size_t>(level) - 1].coinsRange;
            reward->fragmentsRange = table[static_cast<size_t>(level) - 1].fragmentsRange;
        }
    }
}
