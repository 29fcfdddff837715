// The bank: defaults of a new player, bounded totals, events, analytics and affordability.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "collection/Bank.h"
#include "collection/CollectionTestSupport.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

// The add cases start at or near this value to show that a sum stops there and does not wrap to a
// negative total.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

class BankTest : public collectiontest::CollectionFixture {};

TEST_F(BankTest, FreshInstallHolds200CoinsAnd10FragmentsWithoutWritingAKey) {
    ScopedLogCapture log;
    Bank::Init();
    EXPECT_EQ(Bank::coinsAmount(), 200);
    EXPECT_EQ(Bank::fragmentsAmount(), 10);
    // The keys are checked after Init and both getters, so neither starting up nor reading may
    // store the defaults. They are supplied at read time for as long as the key is absent.
    EXPECT_FALSE(PlayerPrefs::HasKey("PRODUCT_coins_VALUE"));
    EXPECT_FALSE(PlayerPrefs::HasKey("PRODUCT_fragments_VALUE"));
    EXPECT_TRUE(log->Contains("Bank - coinsAmount: 200"));
}

// One call to AddCoins or AddFragments: what is held before, the amount passed, and the total and
// event name expected after. An amount above zero is "Currency Added"; zero or less is "Currency
// Spent".
struct AddCase {
    const char* name;
    bool coins;
    std::optional<int32_t> held;  // nothing: a fresh install
    int32_t amount;
    int32_t total;
    const char* event;
};

class BankAddTest : public collectiontest::CollectionFixture,
                    public ::testing::WithParamInterface<AddCase> {};

TEST_P(BankAddTest, StoresTheBoundedTotalRaisesItAndSendsTheSignedAmount) {
    const AddCase& c = GetParam();
    const char* key = c.coins ? "PRODUCT_coins_VALUE" : "PRODUCT_fragments_VALUE";
    // With nothing held the key stays absent, so the sum starts from the default of 200 coins or
    // 10 fragments.
    if (c.held) {
        PlayerPrefs::SetInt(key, *c.held);
    }
    std::vector<int32_t> raised;
    EventSubscription<int32_t> subscription(c.coins ? Bank::CoinsUpdated : Bank::FragmentsUpdated,
                                            [&](int32_t total) { raised.push_back(total); });
    if (c.coins) {
        Bank::AddCoins(c.amount, true);
    } else {
        Bank::AddFragments(c.amount, false);
    }
    // The fallback of -1 tells a missing key from a stored 0, which is a valid result in some
    // rows.
    EXPECT_EQ(PlayerPrefs::GetInt(key, -1), c.total);
    EXPECT_EQ(raised, std::vector<int32_t>{c.total});
    const auto events = AnalyticsEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], c.event);
    // Count is the amount asked for, not the change that took place: spending 500 with 200 held
    // stores 0 but still sends -500. Comparing the dumped text also tells an integer from a
    // floating-point number.
    EXPECT_EQ(
        events[0]["params"].dump(),
        nlohmann::json({{"Count", c.amount}, {"Type", c.coins ? "Coins" : "Fragments"}}).dump());
}

// Totals are held between 0 and kMax: 200 - 500 gives 0, and kMax - 5 + 10 gives kMax. The last
// two rows reach furthest, since kMax + kMax does not fit in 32 bits and the lowest int32_t has no
// positive counterpart.
INSTANTIATE_TEST_SUITE_P(
    Amounts, BankAddTest,
    ::testing::Values(
        AddCase{"SpendingMoreThanHeldLeavesZero", true, std::nullopt, -500, 0, "Currency Spent"},
        AddCase{"ZeroAmountIsSentAsSpent", true, std::nullopt, 0, 200, "Currency Spent"},
        AddCase{"FragmentsAdded", false, std::nullopt, 5, 15, "Currency Added"},
        AddCase{"CoinsSaturateAtTheLimit", true, kMax - 5, 10, kMax, "Currency Added"},
        AddCase{"FragmentsSaturateAtTheLimit", false, kMax, kMax, kMax, "Currency Added"},
        AddCase{"LowestAmountStopsAtZero", true, 100, std::numeric_limits<int32_t>::min(), 0,
                "Currency Spent"}),
    [](const auto& info) { return std::string(info.param.name); });

// Setting a total is not earning or spending: listeners hear the new value once, but no analytics
// event is sent. Zero is accepted like any other total.
TEST_F(BankTest, SettingATotalRaisesItUnchangedWithoutAnalytics) {
    std::vector<int32_t> coins;
    std::vector<int32_t> fragments;
    EventSubscription<int32_t> a(Bank::CoinsUpdated, [&](int32_t v) { coins.push_back(v); });
    EventSubscription<int32_t> b(Bank::FragmentsUpdated,
                                 [&](int32_t v) { fragments.push_back(v); });
    Bank::SetCoinsAmount(1234);
    Bank::SetFragmentsAmount(0);
    EXPECT_EQ(Bank::coinsAmount(), 1234);
    EXPECT_EQ(Bank::fragmentsAmount(), 0);
    EXPECT_EQ(coins, std::vector<int32_t>{1234});
    EXPECT_EQ(fragments, std::vector<int32_t>{0});
    EXPECT_TRUE(AnalyticsEvents().empty());
}

TEST_F(BankTest, NegativeStoredTotalsReadAsZeroWithOneWarningEachAndAreMendedByTheNextChange) {
    PlayerPrefs::SetInt("PRODUCT_coins_VALUE", -5000);
    PlayerPrefs::SetInt("PRODUCT_fragments_VALUE", std::numeric_limits<int32_t>::min());
    ScopedLogCapture log;
    Bank::Init();
    EXPECT_EQ(Bank::coinsAmount(), 0);
    // The second read is deliberate. Init, both reads and CanAfford all meet the damaged coins
    // total, yet the log below may hold only one warning for each key.
    EXPECT_EQ(Bank::coinsAmount(), 0);
    EXPECT_EQ(Bank::fragmentsAmount(), 0);
    // The value 3 is the result when coins and fragments both fall short, as in the last row of
    // the price cases.
    EXPECT_EQ(Bank::CanAfford(MakeCube(0, 0)), static_cast<Bank::CanAffordResult>(3));
    EXPECT_TRUE(log->Contains("Bank - coinsAmount: 0"));
    EXPECT_EQ(log->Messages(LogLevel::Warning),
              (std::vector<std::string>{
                  "Bank: the stored total -5000 under PRODUCT_coins_VALUE cannot be; it reads as 0",
                  "Bank: the stored total -2147483648 under PRODUCT_fragments_VALUE cannot be; it "
                  "reads as 0"}));
    // A reward counts from 0, not from the damaged value.
    Bank::AddCoins(75, true);
    // 0 + 75 gives 75; counting from the stored value would give -4925.
    EXPECT_EQ(PlayerPrefs::GetInt("PRODUCT_coins_VALUE"), 75);
    // Even a spend that leaves the total at 0 writes it, which replaces the damaged value under
    // the key.
    Bank::AddFragments(-3, true);
    EXPECT_EQ(PlayerPrefs::GetInt("PRODUCT_fragments_VALUE"), 0);
}

struct AffordCase {
    int32_t coins;
    int32_t fragments;
    Bank::CanAffordResult result;
};

class BankAffordTest : public collectiontest::CollectionFixture,
                       public ::testing::WithParamInterface<AffordCase> {};

TEST_P(BankAffordTest, ComparesBothTotalsWithThePrices) {
    Cube& cube = MakeCube(0, 2);  // 300 coins, 6 fragments
    // Both totals are set outright, so the defaults of a new player play no part in the result.
    Bank::SetCoinsAmount(GetParam().coins);
    Bank::SetFragmentsAmount(GetParam().fragments);
    EXPECT_EQ(Bank::CanAfford(cube), GetParam().result);
}

// Holding exactly the price is enough, and one less of either currency is not: 299 coins or 5
// fragments each name the one that is lacking.
INSTANTIATE_TEST_SUITE_P(Prices, BankAffordTest,
                         ::testing::Values(AffordCase{300, 6, Bank::CanAffordResult::success},
                                           AffordCase{299, 6, Bank::CanAffordResult::needCoins},
                                           AffordCase{300, 5, Bank::CanAffordResult::needFragments},
                                           AffordCase{0, 0,
                                                      static_cast<Bank::CanAffordResult>(3)}));

}  // namespace
