// Family names, grades and unlock state, on the shipped catalogue and on hand-made families.
#include <gtest/gtest.h>

#include "core/CubesCollection.h"
#include "core/Family.h"

namespace {

// familyName is the key for lookups and is built from the position, while displayName is the text
// a player reads. Moving a family in the catalogue therefore changes its key but not its title.
TEST(FamilyTest, FamilyNameFollowsTheCataloguePositionNotTheDisplayName) {
    auto collection = CubesCollection::Instance();
    ASSERT_NE(collection, nullptr);
    ASSERT_EQ(collection->families.size(), 12u);
    collection->GenerateAvailableBlocksPool();
    EXPECT_EQ(collection->families[3]->familyName(), "Collectables 3");
    EXPECT_EQ(collection->families[0]->displayName, "Moon");
}

// The index is left at its default of 0 and the page shows 1, so page numbers start from one. The
// number comes after the plural ending, and only because indexedPageName is set.
TEST(FamilyTest, FullNameWithIndexCarriesThePageNumberAfterOneSpace) {
    Family shell;
    shell.displayName = "Shell";
    shell.indexedPageName = true;
    EXPECT_EQ(shell.displayNameFullNoPlural(), "Shell");
    EXPECT_EQ(shell.displayNameFull(), "Shells");
    EXPECT_EQ(shell.displayNameFullWithIndex(), "Shells 1");
}

// The plural ending goes on the whole phrase, giving "Ringed Worlds" rather than "Ringeds World".
// With indexedPageName left off, the version with index is the same as the full name.
TEST(FamilyTest, AppendedWordComesBeforeThePluralEnding) {
    Family family;
    family.displayName = "Ringed";
    family.displayNameAppend = "World";
    EXPECT_EQ(family.displayNameFullNoPlural(), "Ringed World");
    EXPECT_EQ(family.displayNameFull(), "Ringed Worlds");
    EXPECT_EQ(family.displayNameFullWithIndex(), "Ringed Worlds");
}

// The name is worked out from the current index, so it changes at once with SetIndex, and a family
// that was never given an index answers as number 0.
TEST(FamilyTest, MovingAFamilyRenamesIt) {
    Family family;
    EXPECT_EQ(family.familyName(), "Collectables 0");
    family.SetIndex(7);
    EXPECT_EQ(family.familyName(), "Collectables 7");
}

TEST(FamilyTest, FamilyWithoutRuleIsUnlockedWithAnEmptyMessage) {
    Family family;
    EXPECT_TRUE(family.unlocked());
    EXPECT_EQ(family.lockedMessage(), "");
}

// A position in the shipped catalogue with the lock state and message expected while nothing has
// been collected. An unlocked family's message is empty.
struct LockCase {
    size_t family;
    bool unlocked;
    const char* message;
};

class ShippedLocks : public ::testing::TestWithParam<LockCase> {};

TEST_P(ShippedLocks, EmptyCollectionOpensOnlyTheFirstFourFamilies) {
    auto collection = CubesCollection::Instance();
    ASSERT_NE(collection, nullptr);
    const Family& family = *collection->families[GetParam().family];
    EXPECT_EQ(family.unlocked(), GetParam().unlocked);
    EXPECT_EQ(family.lockedMessage(), GetParam().message);
}

// The cases sample both sides of the border between families 3 and 4, then one family for each
// further rule: the message asks first for Moons, then for the Common and then the Rare star
// families.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, ShippedLocks,
    ::testing::Values(
        LockCase{0, true, ""}, LockCase{3, true, ""},
        LockCase{4, false, "Collect at least 1 each of every Moon to unlock this page."},
        LockCase{6, false,
                 "Collect at least 1 each of every Common star family to unlock this page."},
        LockCase{8, false,
                 "Collect at least 1 each of every Rare star family to unlock this page."}),
    [](const auto& info) { return "Family" + std::to_string(info.param.family); });

TEST(FamilyTest, UnlockedCountsAndGradeLists) {
    auto collection = CubesCollection::Instance();
    ASSERT_NE(collection, nullptr);
    EXPECT_EQ(collection->UnlockedFamiliesCount(), 4);
    EXPECT_EQ(CubesCollection::UnlockedFamilies().size(), 4u);
    EXPECT_EQ(CubesCollection::commonFamilies().size(), 4u);
    // The second argument decides whether locked families are listed. No Rare family is open yet,
    // so false gives an empty list, and rareFamilies() agrees with the list that includes locked
    // ones.
    EXPECT_EQ(CubesCollection::GetFamilies(Family::Quality::Rare, false).size(), 0u);
    EXPECT_EQ(CubesCollection::rareFamilies().size(),
              CubesCollection::GetFamilies(Family::Quality::Rare, true).size());
    EXPECT_EQ(Family::QualityName(Family::Quality::Celestial), "Celestial");
}

// The families are compared pair by pair, since a draw with repetition could return the same one
// twice. Asking for 9 is capped at the 4 that are open instead of repeating any.
TEST(FamilyTest, SelectionDrawsDistinctUnlockedFamilies) {
    ASSERT_NE(CubesCollection::Instance(), nullptr);
    auto three = CubesCollection::UnlockedFamiliesSelection(3);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_NE(three[0], three[1]);
    EXPECT_NE(three[1], three[2]);
    EXPECT_NE(three[0], three[2]);
    for (const auto& family : three) {
        EXPECT_TRUE(family->unlocked());
    }
    EXPECT_EQ(CubesCollection::UnlockedFamiliesSelection(9).size(), 4u);
}

}  // namespace
