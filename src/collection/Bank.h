#pragma once
// The player's two currencies, coins and fragments, kept in the preference store.

#include <cstdint>
#include <string_view>

#include "platform/engine/Event.h"

class Cube;

/// Class-wide bank. It keeps no copy of the totals: every read goes to the preference store
/// and every change is written and flushed at once.
class Bank {
public:
    /// What a price lacks; the flags combine (both shortfalls give 3).
    enum class CanAffordResult : int { success = 0, needCoins = 1, needFragments = 2 };

    static constexpr std::string_view kCoinsKey = "PRODUCT_coins_VALUE";
    static constexpr std::string_view kFragmentsKey = "PRODUCT_fragments_VALUE";
    /// What a new player holds: read while the key is absent, never written by itself.
    static constexpr int32_t kDefaultCoins = 200;
    static constexpr int32_t kDefaultFragments = 10;

    /// Raised with the new coins total after every change.
    static inline Event<int32_t> CoinsUpdated{ClassWideEvent{}};
    /// Raised with the new fragments total after every change.
    static inline Event<int32_t> FragmentsUpdated{ClassWideEvent{}};

    /// Start-up step: logs "Bank - coinsAmount: N".
    static void Init();
    /// The coins total (200 while never changed). A negative stored total reads as 0, with
    /// one warning per run.
    static int32_t coinsAmount();
    /// The fragments total (10 while never changed), read as the coins.
    static int32_t fragmentsAmount();
    /// Changes the coins total by a signed amount; the total stays within 0 and the 32-bit limit.
    static void AddCoins(int32_t amount, bool contributeToAchievements);
    /// Changes the fragments total by a signed amount, bounded as the coins.
    static void AddFragments(int32_t amount, bool contributeToAchievements);
    /// Replaces the coins total with `amount` as given.
    static void SetCoinsAmount(int32_t amount);
    /// Replaces the fragments total with `amount` as given.
    static void SetFragmentsAmount(int32_t amount);
    /// Whether the totals cover the cube's coin and fragment prices (equal is enough).
    static CanAffordResult CanAfford(const Cube& cube);
};

/// Combines two shortfalls.
constexpr Bank::CanAffordResult operator|(Bank::CanAffordResult a, Bank::CanAffordResult b) {
    return static_cast<Bank::CanAffordResult>(static_cast<int>(a) | static_cast<int>(b));
}
/// The shortfalls both have.
constexpr Bank::CanAffordResult operator&(Bank::CanAffordResult a, Bank::CanAffordResult b) {
    return static_cast<Bank::CanAffordResult>(static_cast<int>(a) & static_cast<int>(b));
}
