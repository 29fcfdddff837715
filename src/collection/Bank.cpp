// Coins and fragments: reads and changes go straight to the preference store.

#include "collection/Bank.h"

#include <algorithm>
#include <limits>
#include <string>

#include "collection/Analytics.h"
#include "core/Cube.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {
// Shared by both currencies: they differ only in key, analytics type and event.
void AddToTotal(std::string_view key, int32_t defaultValue, int32_t amount, const char* type,
                Event<int32_t>& updated) {
    const int64_t current = PlayerPrefs::GetInt(key, defaultValue);
    // Widened so that a large reward cannot wrap the total round to a negative number.
    const int64_t sum =
        std::clamp<int64_t>(current + amount, 0, std::numeric_limits<int32_t>::max());
    PlayerPrefs::SetInt(key, static_cast<int32_t>(sum));
    PlayerPrefs::Save();
    Analytics::CustomEvent(amount > 0 ? "Currency Added" : "Currency Spent",
                           {{"Type", std::string(type)}, {"Count", int64_t{amount}}});
    // The gold and fragment achievement rules hook in here once the achievement rules exist.
    updated.Raise(PlayerPrefs::GetInt(key, defaultValue));
}

void SetTotal(std::string_view key, int32_t amount, Event<int32_t>& updated) {
    PlayerPrefs::SetInt(key, amount);
    PlayerPrefs::Save();
    updated.Raise(amount);
}
}  // namespace

void Bank::Init() {
    Log::Info("Bank - coinsAmount: " + std::to_string(coinsAmount()));
}

int32_t Bank::coinsAmount() {
    return PlayerPrefs::GetInt(kCoinsKey, kDefaultCoins);
}

int32_t Bank::fragmentsAmount() {
    return PlayerPrefs::GetInt(kFragmentsKey, kDefaultFragments);
}

void Bank::AddCoins(int32_t amount, bool contributeToAchievements) {
    (void)contributeToAchievements;
    AddToTotal(kCoinsKey, kDefaultCoins, amount, "Coins", CoinsUpdated);
}

void Bank::AddFragments(int32_t amount, bool contributeToAchievements) {
    (void)contributeToAchievements;
    AddToTotal(kFragmentsKey, kDefaultFragments, amount, "Fragments", FragmentsUpdated);
}

void Bank::SetCoinsAmount(int32_t amount) {
    SetTotal(kCoinsKey, amount, CoinsUpdated);
}

void Bank::SetFragmentsAmount(int32_t amount) {
    SetTotal(kFragmentsKey, amount, FragmentsUpdated);
}

Bank::CanAffordResult Bank::CanAfford(const Cube& cube) {
    CanAffordResult result = CanAffordResult::success;
    if (coinsAmount() < cube.CoinCost()) {
        result = result | CanAffordResult::needCoins;
    }
    if (fragmentsAmount() < cube.FragmentCost()) {
        result = result | CanAffordResult::needFragments;
    }
    return result;
}
