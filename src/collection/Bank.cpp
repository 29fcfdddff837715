// Coins and fragments: reads and changes go straight to the preference store.

#include "collection/Bank.h"

#include <algorithm>
#include <limits>
#include <string>

#include "collection/Analytics.h"
#include "core/Cube.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/AppAchievementManager.h"

namespace {

// Whether an impossible stored total was already reported this run, per currency.
struct Reported {
    bool coins = false;
    bool fragments = false;
};
Reported& ReportedState() {
    static Reported reported;
    return reported;
}
const ClassStateReset kResetReported{[] { ReportedState() = Reported{}; }};

bool& ReportedFor(std::string_view key) {
    return key == Bank::kCoinsKey ? ReportedState().coins : ReportedState().fragments;
}

// The stored total. No reward or price can take a total below 0, so a negative one is
// damage: it reads as 0, reported once per run, and the next change stores the mended total.
int32_t ReadTotal(std::string_view key, int32_t defaultValue) {
    const int32_t stored = PlayerPrefs::GetInt(key, defaultValue);
    if (stored >= 0) {
        return stored;
    }
    if (bool& reported = ReportedFor(key); !reported) {
        reported = true;
        Log::Warning("Bank: the stored total " + std::to_string(stored) + " under " +
                     std::string(key) + " cannot be; it reads as 0");
    }
    return 0;
}

// Shared by both currencies: they differ only in key, analytics type and event.
void AddToTotal(std::string_view key, int32_t defaultValue, int32_t amount, const char* type,
                Event<int32_t>& updated, void (*achievementRule)(int32_t)) {
    const int64_t current = ReadTotal(key, defaultValue);
    // Widened so that a large reward cannot wrap the total round to a negative number.
    const int64_t sum =
        std::clamp<int64_t>(current + amount, 0, std::numeric_limits<int32_t>::max());
    PlayerPrefs::SetInt(key, static_cast<int32_t>(sum));
    PlayerPrefs::Save();
    Analytics::CustomEvent(amount > 0 ? "Currency Added" : "Currency Spent",
                           {{"Type", std::string(type)}, {"Count", int64_t{amount}}});
    if (amount >= 1 && achievementRule != nullptr) {
        achievementRule(amount);
    }
    updated.Raise(ReadTotal(key, defaultValue));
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
    return ReadTotal(kCoinsKey, kDefaultCoins);
}

int32_t Bank::fragmentsAmount() {
    return ReadTotal(kFragmentsKey, kDefaultFragments);
}

void Bank::AddCoins(int32_t amount, bool contributeToAchievements) {
    AddToTotal(kCoinsKey, kDefaultCoins, amount, "Coins", CoinsUpdated,
               contributeToAchievements ? &Brisko::GPG::AppAchievementManager::DoGoldAchievements
                                        : nullptr);
}

void Bank::AddFragments(int32_t amount, bool contributeToAchievements) {
    AddToTotal(kFragmentsKey, kDefaultFragments, amount, "Fragments", FragmentsUpdated,
               contributeToAchievements
                   ? &Brisko::GPG::AppAchievementManager::DoFragmentsAchievements
                   : nullptr);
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
