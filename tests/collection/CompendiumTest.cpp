// The compendium: adding and selling, family counts, unlock rules, prices and names.
#include <gtest/gtest.h>

#include <limits>
#include <tuple>

#include "collection/CollectablesNameConverter.h"
#include "collection/CollectedFamilyUnlockRequirement.h"
#include "collection/CollectedQualityUnlockRequirement.h"
#include "collection/CollectionTestSupport.h"
#include "collection/Compendium.h"
#include "persistence/PackedDate.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

using Entry = std::tuple<std::string, int32_t, int32_t>;  // family name, member, count

// Reduces the collection to name, member and count. The discovery date is left out, so tests
// compare it separately where it matters.
std::vector<Entry> Entries() {
    std::vector<Entry> entries;
    for (const auto& item : Compendium::collectionList()) {
        entries.emplace_back(item.familyName, item.familyIndex, item.qty);
    }
    return entries;
}

class CompendiumTest : public collectiontest::CollectionFixture {};

TEST_F(CompendiumTest, AddingTwiceKeepsOneEntryWithTheFirstDate) {
    std::vector<std::pair<int32_t, int32_t>> added;
    // The lambda captures the local vector by reference; the subscription is declared after it and
    // therefore destroyed first.
    EventSubscription<const Cube&, int32_t> subscription(
        Compendium::CollectableAdded,
        [&](const Cube& cube, int32_t amount) { added.emplace_back(cube.textureIndex(), amount); });
    Cube& cube = MakeCube(1, 3);
    const DateTime firstToday = DateTime::Today();
    const int64_t firstDay = PackedDate::Pack(firstToday);
    Compendium::AddItem(cube, 1);
    // Two days pass between the adds, so a date overwritten by the second add would differ from
    // firstDay, which was taken before.
    WallClock::Advance(std::chrono::hours{48});
    Compendium::AddItem(cube, 1);
    EXPECT_EQ(Entries(), (std::vector<Entry>{{"Collectables 1", 3, 2}}));
    EXPECT_EQ(Compendium::collectionList()[0]._dateDiscovered, firstDay);
    EXPECT_EQ(Compendium::collectionList()[0].dateDiscovered(), firstToday);
    // The event fires for each add with the amount of that add, not with the new total, which is 2
    // after the second.
    EXPECT_EQ(added, (std::vector<std::pair<int32_t, int32_t>>{{19, 1}, {19, 1}}));
    const auto events = AnalyticsEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["name"], "Collectable Discovered");
    EXPECT_EQ(events[1]["params"], nlohmann::json({{"Family", "Collectables 1"}, {"Index", 3}}));
}

// Selling or removing sets a count to 0 but keeps the entry. With four designs at 3 copies and one
// removed, the family minimum falls from 3 to 0 and the total becomes 3 x 3 = 9.
TEST_F(CompendiumTest, RemovingLeavesTheDesignDiscoveredWithCountZero) {
    for (int m = 0; m < 4; ++m) {
        Compendium::AddItem(MakeCube(0, m), 3);
    }
    EXPECT_EQ(Compendium::FamilyMinGemQty(*families[0]), 3);
    std::vector<int32_t> changes;
    // Subscribed after the adds, so only the removals are recorded. A removal is reported as a
    // negative amount, here -3, and removing a design never held raises no event.
    EventSubscription<const Cube&, int32_t> subscription(
        Compendium::CollectableAdded,
        [&](const Cube&, int32_t amount) { changes.push_back(amount); });
    Cube& sold = MakeCube(0, 2);
    Compendium::RemoveItem(sold);
    Compendium::RemoveItem(MakeCube(1, 0));  // never held: ignored
    EXPECT_TRUE(Compendium::IsArtifactDiscovered(sold));
    EXPECT_EQ(Compendium::GetCollectedQty(sold), 0);
    EXPECT_EQ(Compendium::FamilyMinGemQty(*families[0]), 0);
    EXPECT_EQ(Compendium::TotalCollectedItems(), 9);
    EXPECT_EQ(Compendium::MaxSingleItemCollected(), 3);
    EXPECT_EQ(changes, std::vector<int32_t>{-3});
}

// The minimum runs over all members of a family, and a missing one counts as 0. Seven designs at 5
// copies give 35 in total but a minimum of 0; the eighth at 6 raises the minimum to 5.
TEST_F(CompendiumTest, AFamilyWithADesignMissingHasMinimumZero) {
    for (int m = 0; m < 7; ++m) {
        Compendium::AddItem(MakeCube(1, m), 5);
    }
    EXPECT_EQ(Compendium::FamilyMinGemQty(*families[1]), 0);
    EXPECT_EQ(Compendium::FamilyCollectedItemsCount(*families[1]), 35);
    Compendium::AddItem(MakeCube(1, 7), 6);
    EXPECT_EQ(Compendium::FamilyMinGemQty(*families[1]), 5);
    // Over several families the lowest minimum decides: family 0 holds nothing, so the result is
    // 0. An empty list of families also gives 0.
    EXPECT_EQ(Compendium::FamiliesMinGemQty({families[0].get(), families[1].get()}), 0);
    EXPECT_EQ(Compendium::FamiliesMinGemQty({}), 0);
}

// Adding 10 to the largest 32-bit count leaves it there instead of wrapping to a negative number.
TEST_F(CompendiumTest, CountsSaturateAtTheLimit) {
    Cube& cube = MakeCube(0, 0);
    Compendium::AddItem(cube, std::numeric_limits<int32_t>::max());
    Compendium::AddItem(cube, 10);
    EXPECT_EQ(Compendium::GetCollectedQty(cube), std::numeric_limits<int32_t>::max());
}

// One rule with the collection it is asked about. qualityRule picks the rule for a whole quality
// over the rule for one family.
struct UnlockCase {
    const char* name;
    bool qualityRule;
    int amount;
    std::vector<std::tuple<int, int, int>> held;  // family, member, count
    bool canUnlock;
    const char* message;
};

class UnlockRuleTest : public collectiontest::CollectionFixture,
                       public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockRuleTest, OpensOnceEveryDesignIsHeldOftenEnough) {
    const UnlockCase& c = GetParam();
    for (const auto& [family, member, count] : c.held) {
        Compendium::AddItem(MakeCube(family, member), count);
    }
    // Both rules are used through IUnlockRequirement, as the last two checks need nothing else:
    // the quality rule asks for Rare families, the family rule for family 0.
    std::unique_ptr<IUnlockRequirement> rule;
    if (c.qualityRule) {
        auto quality = std::make_unique<CollectedQualityUnlockRequirement>();
        quality->requiredFamilyQuality = Family::Quality::Rare;
        quality->requiredAmount = c.amount;
        rule = std::move(quality);
    } else {
        auto family = std::make_unique<CollectedFamilyUnlockRequirement>();
        family->requiredFamilyIndex = 0;
        family->requiredAmount = c.amount;
        rule = std::move(family);
    }
    EXPECT_EQ(rule->CanUnlock(), c.canUnlock);
    // The message is expected in the unlocked cases too, so it depends on the rule's settings and
    // not on the collection.
    EXPECT_EQ(rule->lockedMessage(), c.message);
}

// Lists members 0 to members - 1 of one family with the same count each, so Whole(0, 3, 2) leaves
// out the last of family 0's four designs.
std::vector<std::tuple<int, int, int>> Whole(int family, int members, int count) {
    std::vector<std::tuple<int, int, int>> held;
    for (int m = 0; m < members; ++m) {
        held.emplace_back(family, m, count);
    }
    return held;
}

// The first list is taken by value and extended, so the caller's list stays as it was.
std::vector<std::tuple<int, int, int>> Join(std::vector<std::tuple<int, int, int>> a,
                                            const std::vector<std::tuple<int, int, int>>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

constexpr const char* kFamilyMessage = "Collect at least 2 each of every Moon to unlock this page.";
constexpr const char* kQualityMessage =
    "Collect at least 1 each of every Rare star family to unlock this page.";

// Copies of one design do not make up for another: nine of each of three still miss the fourth.
// With 2, 2, 2 and 1 copies the family rule stays shut, and with four times 2 it opens. The
// quality rule needs both families, with 8 and 16 designs; the first alone is not enough.
INSTANTIATE_TEST_SUITE_P(
    Rules, UnlockRuleTest,
    ::testing::Values(
        UnlockCase{"FamilyEmpty", false, 2, {}, false, kFamilyMessage},
        UnlockCase{"FamilyThreeOfFour", false, 2, Whole(0, 3, 9), false, kFamilyMessage},
        UnlockCase{"FamilyOneShort", false, 2, Join(Whole(0, 3, 2), {{0, 3, 1}}), false,
                   kFamilyMessage},
        UnlockCase{"FamilyExactly", false, 2, Whole(0, 4, 2), true, kFamilyMessage},
        UnlockCase{"QualityOneFamilyOnly", true, 1, Whole(1, 8, 1), false, kQualityMessage},
        UnlockCase{"QualityBothFamilies", true, 1, Join(Whole(1, 8, 1), Whole(2, 16, 1)), true,
                   kQualityMessage}),
    [](const auto& info) { return std::string(info.param.name); });

// The limit is inclusive: a balance equal to the price is enough and ends at 0. The saved key
// exists without a separate save call, so BuyItem stores the collection itself.
TEST_F(CompendiumTest, BuyingAtExactlyThePriceLeavesNothingAndSaves) {
    Cube& cube = MakeCube(0, 2);  // 300 coins, 6 fragments
    Bank::SetCoinsAmount(300);
    Bank::SetFragmentsAmount(6);
    EXPECT_EQ(Compendium::BuyItem(cube), Bank::CanAffordResult::success);
    EXPECT_EQ(Bank::coinsAmount(), 0);
    EXPECT_EQ(Bank::fragmentsAmount(), 0);
    EXPECT_EQ(Compendium::GetCollectedQty(cube), 1);
    EXPECT_TRUE(PlayerPrefs::HasKey(Compendium::SaveFileName));
}

// One fragment too few refuses the whole purchase: no coins are taken, nothing is discovered and
// nothing is saved.
TEST_F(CompendiumTest, BuyingWithoutEnoughFragmentsChangesNothing) {
    Cube& cube = MakeCube(0, 2);
    Bank::SetCoinsAmount(300);
    Bank::SetFragmentsAmount(5);
    EXPECT_EQ(Compendium::BuyItem(cube), Bank::CanAffordResult::needFragments);
    EXPECT_EQ(Bank::coinsAmount(), 300);
    EXPECT_EQ(Bank::fragmentsAmount(), 5);
    EXPECT_FALSE(Compendium::IsArtifactDiscovered(cube));
    EXPECT_FALSE(PlayerPrefs::HasKey(Compendium::SaveFileName));
}

TEST_F(CompendiumTest, SellingThreeAtThreeHundredPaysNineHundred) {
    Cube& cube = MakeCube(0, 2);
    Compendium::AddItem(cube, 3);
    EXPECT_TRUE(Compendium::SellItem(cube));
    // The payment is added to the starting balances of 200 coins and 10 fragments: 3 x 300 and 3 x
    // 6 for the three copies.
    EXPECT_EQ(Bank::coinsAmount(), 200 + 900);
    EXPECT_EQ(Bank::fragmentsAmount(), 10 + 18);
    EXPECT_EQ(Compendium::GetCollectedQty(cube), 0);
    EXPECT_TRUE(Compendium::IsArtifactDiscovered(cube));
    const auto events = AnalyticsEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1]["params"], nlohmann::json({{"Type", "Coins"}, {"Count", 900}}));
    // A design that was never held cannot be sold, which SellItem reports by returning false.
    EXPECT_FALSE(Compendium::SellItem(MakeCube(1, 0)));
}

// The count times 300, or even times 6, exceeds 32 bits, so both the product and its sum with the
// balance must stop at the limit.
TEST_F(CompendiumTest, SellingAHugeHoardSaturatesThePayment) {
    Cube& cube = MakeCube(0, 2);
    Compendium::AddItem(cube, std::numeric_limits<int32_t>::max());
    Compendium::SellItem(cube);
    EXPECT_EQ(Bank::coinsAmount(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Bank::fragmentsAmount(), std::numeric_limits<int32_t>::max());
}

// Settings of the component and arguments of one call. fullName is passed on only when call
// selects the fragments name.
struct NameCase {
    const char* name;
    const char* shortName;
    const char* pluralChar;
    int call;  // 0 collectable, 1 fragments
    bool plural;
    bool lowerCase;
    bool fullName;
    const char* expected;
};

class CompendiumNamesTest : public collectiontest::CollectionFixture,
                            public ::testing::WithParamInterface<NameCase> {};

TEST_P(CompendiumNamesTest, BuildsTheNameInItsBuffer) {
    const NameCase& c = GetParam();
    auto& compendium = GameObject::Create("Compendium").AddComponent<Compendium>();
    compendium.fragmentsNameShort = c.shortName;
    compendium.fragmentsPluralChar = c.pluralChar;
    const std::string& text = c.call == 0
                                  ? compendium.CollectableName(c.plural, c.lowerCase)
                                  : compendium.FragmentsName(c.plural, c.lowerCase, c.fullName);
    EXPECT_EQ(text, c.expected);
    EXPECT_EQ(compendium.CurrencyName(), "Coins");
}

// A plural ending "s" is simply appended, while "ies" takes the place of the final y: "Bounty"
// becomes "Bounties". The full name puts the collectable's name in front, and lower case applies
// to both words.
INSTANTIATE_TEST_SUITE_P(
    Names, CompendiumNamesTest,
    ::testing::Values(
        NameCase{"ArtifactsLowered", "Fragment", "s", 0, true, true, false, "artifacts"},
        NameCase{"FragmentsShortPlural", "Fragment", "s", 1, true, false, false, "Fragments"},
        NameCase{"FullLowered", "Fragment", "s", 1, false, true, true, "artifact fragment"},
        NameCase{"IesReplacesY", "Bounty", "ies", 1, true, false, false, "Bounties"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CompendiumTest, TheConverterRenamesAFormerNameByItsPosition) {
    ScopedLogCapture log;
    auto& object = GameObject::Create("Compendium");
    object.AddComponent<Compendium>();
    // The converter sits on the same object as the Compendium. A name's position in oldNames is
    // the index of the family it now belongs to, so the order of this list matters.
    object.AddComponent<CollectablesNameConverter>().oldNames = {"Moons", "Stars", "Comets"};
    // "Comets" is at position 2 and becomes "Collectables 2"; "Planets" is in neither list, so it
    // is logged and its entry dropped; "Collectables 0" is a current name and passes unchanged.
    Compendium::ImportCollectedItemsList(
        {{"Comets", 4, 0, 2}, {"Planets", 0, 0, 1}, {"Collectables 0", 1, 0, 1}});
    EXPECT_EQ(Entries(), (std::vector<Entry>{{"Collectables 2", 4, 2}, {"Collectables 0", 1, 1}}));
    EXPECT_TRUE(log->Contains("DBUG: Renamed Comets to Collectables 2"));
    EXPECT_TRUE(
        log->Contains("DBUG: CollectablesNameConverter unhandled name conversion: Planets"));
}

TEST_F(CompendiumTest, AnImportStartsOneAchievementCheckThatEndsAfterTwoSeconds) {
    EXPECT_FALSE(Compendium::achievementCheckPending());
    Compendium::ImportCollectedItemsList({});
    Compendium::ImportCollectedItemsList({});
    EXPECT_TRUE(Compendium::achievementCheckPending());
    // 110 frames of 1/60 s are about 1.83 s and the further 20 bring it to about 2.17 s. Both
    // points keep clear of the two-second mark, so rounding in the frame times cannot tip the
    // result.
    for (int frame = 0; frame < 110; ++frame) {
        Engine::RunFrame(1.0 / 60);
    }
    EXPECT_TRUE(Compendium::achievementCheckPending());
    for (int frame = 0; frame < 20; ++frame) {
        Engine::RunFrame(1.0 / 60);
    }
    EXPECT_FALSE(Compendium::achievementCheckPending());
}

}  // namespace
