// The cube pool and the draws of pairs for blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/CatalogueTestSupport.h"
#include "core/Cube.h"
#include "core/CubesCollection.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"

namespace {

using cataloguetest::Install;
using cataloguetest::MakeFamily;

// Collects the distinct cubes of the pairs. The result has twice as many entries as there are
// pairs only if no cube occurs twice, which is how the tests below detect a repeated draw.
std::set<const Cube*> CubesOf(const std::vector<CubePair>& pairs) {
    std::set<const Cube*> cubes;
    for (const auto& pair : pairs) {
        cubes.insert(pair.cube1.Get());
        cubes.insert(pair.cube2.Get());
    }
    return cubes;
}

// Twelve families of 16 designs with 20 pairs each make 3840 pairs and 7680 cubes. mappedUVs has
// an entry for each of those cubes, whereas cubes() keeps a single one per design, 192 in total.
TEST(CubesCollectionTest, ShippedPoolHoldsTwentyPairsOfEveryDesignAndOneRepresentative) {
    auto collection = CubesCollection::Instance();
    ASSERT_NE(collection, nullptr);
    // Asking for the pairs builds the pool here; Instance() alone leaves it unbuilt.
    const auto& byFamily = collection->cubePairsByFamily();
    ASSERT_EQ(byFamily.size(), 12u);
    EXPECT_EQ(collection->availableCubePairsPool.size(), 12u * 16 * 20);
    EXPECT_EQ(CubesCollection::cubes().size(), 12u * 16);
    EXPECT_EQ(CubesCollection::mappedUVs().size(), 12u * 16 * 20 * 2);
    EXPECT_EQ(collection->poolObjectsHolder->gameObject().name(), "PoolObjectsHolder");
    for (const auto& family : collection->families) {
        const auto& pairs = byFamily.at(family.get());
        ASSERT_EQ(pairs.size(), 16u * 20) << family->familyName();
        for (size_t i = 0; i < pairs.size(); ++i) {
            // Member by member: all copies of member 0, then of member 1, ...
            EXPECT_EQ(pairs[i].cube1->familyMemberIndex, static_cast<int>(i / 20));
            EXPECT_TRUE(pairs[i].cube1->Matches(*pairs[i].cube2));
            EXPECT_NE(pairs[i].cube1, pairs[i].cube2);
            EXPECT_FALSE(pairs[i].cube1->gameObject().activeSelf());
        }
        const auto& members = CubesCollection::GetFamilyMembers(*family);
        ASSERT_EQ(members.size(), 16u);
        // A family's representative is the first cube of the first copy, so member 5 is found at
        // pair 5 * 20 = 100.
        EXPECT_EQ(members[5], pairs[5 * 20].cube1);
    }
    EXPECT_EQ(CubesCollection::cubes()[17]->textureIndex(), 17);
    EXPECT_EQ(CubesCollection::GetFamily("Collectables 3"), collection->families[3]);
    // Names run from 0 to 11. An unknown name gives a null family or an empty member list, not an
    // error.
    EXPECT_EQ(CubesCollection::GetFamily("Collectables 12"), nullptr);
    EXPECT_TRUE(CubesCollection::GetFamilyMembers("Collectables 99").empty());
}

TEST(CubesCollectionTest, FamiliesHaveTheirNamesAsSoonAsTheCatalogueIsRead) {
    auto collection = CubesCollection::Instance();
    ASSERT_NE(collection, nullptr);
    ASSERT_EQ(collection->families.size(), 12u);
    for (size_t i = 0; i < collection->families.size(); ++i) {
        const std::string name = "Collectables " + std::to_string(i);
        EXPECT_EQ(collection->families[i]->familyName(), name);
        EXPECT_EQ(CubesCollection::GetFamily(name), collection->families[i]);
    }
    // The stored collection is matched by these names before any block needs the pool.
    EXPECT_FALSE(collection->poolObjectsHolder);
}

// The index comes from the place in the installed list, and the lookup name follows the index. The
// name "B" given to MakeFamily plays no part in it.
TEST(CubesCollectionTest, AnInstalledCatalogueIsNumberedByPosition) {
    auto second = MakeFamily("B", 1);
    Install({MakeFamily("A", 1), second});
    EXPECT_EQ(second->index, 1);
    EXPECT_EQ(CubesCollection::GetFamily("Collectables 1"), second);
}

TEST(CubesCollectionTest, EachCubeRecordsItsOwnAtlasTile) {
    auto collection = CubesCollection::Instance();
    ASSERT_NE(collection, nullptr);
    // The pool is built explicitly because the tile rectangles are recorded per cube, and there
    // are no cubes to look up before that.
    collection->GenerateAvailableBlocksPool();
    const Cube* cube = CubesCollection::cubes()[17].Get();
    EXPECT_EQ(CubesCollection::mappedUVs().at(cube), CubeRenderer::AtlasTileRect(17, 16, 16));
}

// Two designs give 2 * 20 = 40 pairs. A second build would show up as another holder or as 80
// pairs.
TEST(CubesCollectionTest, PoolIsBuiltOnce) {
    auto collection = Install({MakeFamily("A", 2)});
    collection->GenerateAvailableBlocksPool();
    Transform* holder = collection->poolObjectsHolder.Get();
    collection->GenerateAvailableBlocksPool();
    EXPECT_EQ(collection->poolObjectsHolder.Get(), holder);
    EXPECT_EQ(collection->availableCubePairsPool.size(), 40u);
}

struct PerFamilyCase {
    const char* name;
    int totalCubes;
    int families;
    int pairs;
};

class PairsPerFamily : public ::testing::TestWithParam<PerFamilyCase> {};

TEST_P(PairsPerFamily, DividesOnIntegers) {
    EXPECT_EQ(CubesCollection::PairsPerFamily(GetParam().totalCubes, GetParam().families),
              GetParam().pairs);
}

// The result is totalCubes / 2 / families + 1 in integers: 27 gives 13 + 1 = 14, and 216 over four
// families gives 27 + 1 = 28. The extra pair makes up for what the divisions drop. With no
// families the answer is 1, with no division by zero.
INSTANTIATE_TEST_SUITE_P(Blocks, PairsPerFamily,
                         ::testing::Values(PerFamilyCase{"ThreeOneFamily", 27, 1, 14},
                                           PerFamilyCase{"SixFourFamilies", 216, 4, 28},
                                           PerFamilyCase{"GiantFourFamilies", 512, 4, 65},
                                           PerFamilyCase{"NoFamily", 27, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Sixty is the family's whole stock of 3 * 20 pairs, so 120 distinct cubes prove that nothing was
// drawn twice. The second draw still succeeds, which shows that drawing doesn't take pairs out of
// the pool.
TEST(CubesCollectionTest, FamilyDrawIsRandomWithoutRepetition) {
    auto family = MakeFamily("A", 3);
    auto collection = Install({family});
    auto all = collection->GetFamilyCubesForGameBlock(*family, 60);
    EXPECT_EQ(all.size(), 60u);
    EXPECT_EQ(CubesOf(all).size(), 120u);
    auto some = collection->GetFamilyCubesForGameBlock(*family, 7);
    EXPECT_EQ(CubesOf(some).size(), 14u);
}

// A single design has 20 pairs, so a request for 25 returns 20 without failing. Callers must check
// the size and fill the gap themselves, as DrawPairsForBlock does.
TEST(CubesCollectionTest, FamilyShortOfPairsGivesWhatItHas) {
    auto family = MakeFamily("A", 1);
    auto collection = Install({family});
    EXPECT_EQ(collection->GetFamilyCubesForGameBlock(*family, 25).size(), 20u);
}

// The locked family is neither drawn from nor counted in the division. If it were counted, the
// share would be 27 / 2 / 2 + 1 = 7 pairs instead of 14.
TEST(CubesCollectionTest, OneUnlockedFamilyGivesFourteenPairsForABlockOfThree) {
    auto open = MakeFamily("Open", 16);
    auto collection = Install({open, MakeFamily("Shut", 16, true)});
    std::vector<CubePair> pairs;
    ASSERT_TRUE(collection->DrawPairsForBlock(27, pairs));
    ASSERT_EQ(pairs.size(), 14u);
    for (const auto& pair : pairs) {
        EXPECT_EQ(pair.cube1->family, open);
    }
    EXPECT_EQ(CubesOf(pairs).size(), 28u);
}

TEST(CubesCollectionTest, NoUnlockedFamilyRefusesTheBlockWithAnError) {
    ScopedLogCapture log;
    auto collection = Install({MakeFamily("Shut", 4, true)});
    // The list starts with a dummy pair to show that a refused draw empties the caller's vector
    // and leaves no old pairs in it.
    std::vector<CubePair> pairs{CubePair{nullptr, nullptr}};
    EXPECT_FALSE(collection->DrawPairsForBlock(216, pairs));
    EXPECT_TRUE(pairs.empty());
    EXPECT_EQ(log->Messages(LogLevel::Error),
              (std::vector<std::string>{"No unlocked family to draw the cubes of a block from"}));
}

// The block needs 216 / 2 = 108 pairs. Small's 20 and Large's 55 make 75, which leaves 33 to find
// among the 265 pairs Large has not yet given.
TEST(CubesCollectionTest, ShortFamilyIsMadeUpFromOtherFamiliesUnusedPairs) {
    auto small = MakeFamily("Small", 1);   // 20 pairs
    auto large = MakeFamily("Large", 16);  // 320 pairs
    auto collection = Install({small, large, MakeFamily("Shut", 16, true)});
    std::vector<CubePair> pairs;
    ASSERT_TRUE(collection->DrawPairsForBlock(216, pairs));
    // 55 pairs asked of each; Small gives its 20, so 33 more come from Large's unused pairs.
    ASSERT_EQ(pairs.size(), 108u);
    // 108 pairs with 216 distinct cubes show that the pairs added afterwards don't repeat any from
    // the first round.
    EXPECT_EQ(CubesOf(pairs).size(), 216u);
    auto fromSmall = std::count_if(pairs.begin(), pairs.end(),
                                   [&](const CubePair& p) { return p.cube1->family == small; });
    EXPECT_EQ(fromSmall, 20);
    for (const auto& pair : pairs) {
        EXPECT_TRUE(pair.cube1->family->unlocked());
    }
}

// Three designs hold 3 * 20 = 60 pairs, enough for the 50 asked, so the draw never has to go to a
// fourth design.
TEST(CubesCollectionTest, LimitedDrawTakesWholeDesignsWhenBuiltWithThatManyCopies) {
    auto family = MakeFamily("A", 6);
    auto collection = Install({family});
    auto pairs = collection->GetFamilyLimitedCubesForGameBlock(*family, 3, 50);
    ASSERT_EQ(pairs.size(), 50u);
    std::set<int> designs;
    for (const auto& pair : pairs) {
        designs.insert(pair.cube1->familyMemberIndex);
    }
    EXPECT_LE(designs.size(), 3u);
    EXPECT_EQ(CubesOf(pairs).size(), 100u);
}

// The argument is a position in cubes(), not a texture index. With two designs per family,
// position 3 is member 1 of family 1, whose texture index is 1 * 16 + 1 = 17. Position 4 is past
// the end and gives null.
TEST(CubesCollectionTest, SingleCubeIsLentAndReturned) {
    auto collection = Install({MakeFamily("A", 2), MakeFamily("B", 2)});
    collection->GenerateAvailableBlocksPool();
    Transform& parent = GameObject::Create("Chest").transform();
    Cube* cube = collection->ActivateSingleCube(3, parent);
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->textureIndex(), 17);
    EXPECT_EQ(cube->transform().parent(), &parent);
    EXPECT_TRUE(cube->gameObject().activeInHierarchy());
    // Started on purpose, so that the return has a running pulse to stop. A cube lent out again
    // must not carry over its pulse, parent or position.
    cube->StartPulse();
    collection->ReturnToPool(*cube);
    EXPECT_FALSE(cube->gameObject().activeSelf());
    EXPECT_FALSE(cube->IsPulsing());
    EXPECT_EQ(cube->transform().parent(), collection->poolObjectsHolder.Get());
    EXPECT_EQ(cube->transform().localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(collection->ActivateSingleCube(4, parent), nullptr);
}

}  // namespace
