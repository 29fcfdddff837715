// Laying out blocks: lattice and sphere places, the empty centre, pairs and the fly-in.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

#include "core/Cube.h"
#include "core/CubesCollection.h"
#include "core/GameBlockTestSupport.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"

namespace {

using blocktest::BlockTest;
using blocktest::Frames;
using cataloguetest::Install;
using cataloguetest::MakeFamily;

// Gathers exact coordinates, so the size equals the number of cubes only if no two share a place.
// Call it after the fly-in, when the cubes rest exactly on their places.
std::set<std::tuple<float, float, float>> PlacesOf(const GameBlock& block) {
    std::set<std::tuple<float, float, float>> places;
    for (const auto& cube : block.cubes) {
        Vector3 p = cube->transform().localPosition();
        places.insert({p.x, p.y, p.z});
    }
    return places;
}

struct LatticeCase {
    const char* name;
    int n;
    float low;
    float high;
};

class Lattice : public ::testing::TestWithParam<LatticeCase> {};

// The place at (x, y, z) has index x + n * y + n * n * z, so index 1 is one step in x and index n
// one step in y. Code that walks the list relies on this order.
TEST_P(Lattice, RunsXFastestThenYThenZAroundTheCentre) {
    auto places = GameBlock::CubePositions::CubePlaces(GetParam().n);
    const int n = GetParam().n;
    ASSERT_EQ(places.size(), static_cast<size_t>(n * n * n));
    EXPECT_EQ(places.front(), Vector3(GetParam().low));
    EXPECT_EQ(places[1], Vector3(GetParam().low + 1, GetParam().low, GetParam().low));
    EXPECT_EQ(places[static_cast<size_t>(n)],
              Vector3(GetParam().low, GetParam().low + 1, GetParam().low));
    EXPECT_EQ(places.back(), Vector3(GetParam().high));
}

// The lowest coordinate is -(n / 2) in integers. Three runs evenly from -1 to 1, but six runs from
// -3 to 2, half a unit off centre.
INSTANTIATE_TEST_SUITE_P(Sizes, Lattice,
                         ::testing::Values(LatticeCase{"Three", 3, -1, 1},
                                           LatticeCase{"Six", 6, -3, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Height rises evenly: point i of 4 lies at (-1 + (2 * i + 1) / 4) * 2, so -1.5 and then -0.5. At
// -0.75 of the radius the circle there measures sqrt(1 - 0.5625) of it, and each point turns by
// another 2.3999631 radians.
TEST(SphereSpiral, PointsFollowTheGoldenAngleAtTheRadius) {
    auto places = GameBlock::CubePositions::SpherePlaces(4, 2);
    ASSERT_EQ(places.size(), 4u);
    EXPECT_NEAR(places[0].x, 2 * std::sqrt(1 - 0.5625f), 1e-5f);
    EXPECT_FLOAT_EQ(places[0].y, -1.5f);
    EXPECT_FLOAT_EQ(places[0].z, 0);
    EXPECT_FLOAT_EQ(places[1].y, -0.5f);
    EXPECT_NEAR(places[1].x, std::cos(2.3999631f) * std::sqrt(0.9375f) * 2, 1e-5f);
    EXPECT_NEAR(places[1].z, std::sin(2.3999631f) * std::sqrt(0.9375f) * 2, 1e-5f);
    for (const auto& p : places) {
        EXPECT_NEAR(glm::length(p), 2, 1e-5f);
    }
}

// Of the 27 places the centre stays empty, which leaves 26 for 13 pairs. The 14th pair is drawn
// but never placed, so its cubes must stay inactive.
TEST_F(BlockTest, BlockOfThreeWithOneFamilyPlacesThirteenOfFourteenPairsAroundAnEmptyCentre) {
    Install({MakeFamily("Open", 16), MakeFamily("Shut", 16, true)});
    auto game = Start(Mode(3));
    ASSERT_TRUE(game->gameBlock);
    GameBlock& block = *game->gameBlock;
    EXPECT_EQ(block.totalCubes, 27);
    ASSERT_EQ(block.cubePairs.size(), 14u);
    ASSERT_EQ(block.cubes.size(), 26u);
    // Pairs are placed in drawing order, both cubes next to each other in the list: pair k fills
    // entries 2k and 2k + 1.
    for (size_t k = 0; k < 13; ++k) {
        EXPECT_EQ(block.cubes[2 * k], block.cubePairs[k].cube1);
        EXPECT_EQ(block.cubes[2 * k + 1], block.cubePairs[k].cube2);
        EXPECT_TRUE(block.cubes[2 * k]->gameObject().activeSelf());
        EXPECT_EQ(block.cubes[2 * k]->transform().parent(), block.cubesHolder.Get());
    }
    EXPECT_FALSE(block.cubePairs[13].cube1->gameObject().activeSelf());
    EXPECT_FALSE(block.cubePairs[13].cube2->gameObject().activeSelf());
    Frames(121);  // flown in
    auto places = PlacesOf(block);
    EXPECT_EQ(places.size(), 26u);
    EXPECT_FALSE(places.contains({0.0f, 0.0f, 0.0f}));
}

// The lattice for six runs from -3 to 2; adding half a unit centres it at -2.5 to 2.5. An even
// block has no middle place to leave empty. Two families give 55 pairs each, 110 for the 108
// needed, so two remain unused.
TEST_F(BlockTest, BlockOfSixFillsEveryPlaceAtHalves) {
    Install({MakeFamily("A", 16), MakeFamily("B", 16)});
    auto game = Start(Mode(6));
    GameBlock& block = *game->gameBlock;
    ASSERT_EQ(block.cubes.size(), 216u);
    Frames(121);  // flown in
    std::set<std::tuple<float, float, float>> expected;
    for (float x : {-2.5f, -1.5f, -0.5f, 0.5f, 1.5f, 2.5f}) {
        for (float y : {-2.5f, -1.5f, -0.5f, 0.5f, 1.5f, 2.5f}) {
            for (float z : {-2.5f, -1.5f, -0.5f, 0.5f, 1.5f, 2.5f}) {
                expected.insert({x, y, z});
            }
        }
    }
    EXPECT_EQ(PlacesOf(block), expected);
    EXPECT_EQ(block.cubePairs.size(), 2u * 55);
}

// The holder's offset must be set afresh at each layout. If a restart added it to the old value, x
// would go from -1 to -2 and the block would wander a little further every time.
TEST_F(BlockTest, OddSphereLeavesOnePointEmptyAndItsHolderDoesNotDriftOnRestart) {
    Install({MakeFamily("A", 16)});
    auto game = Start(Mode(3, true));
    GameBlock& block = *game->gameBlock;
    ASSERT_EQ(block.cubes.size(), 26u);
    Frames(121);  // flown in
    for (const auto& cube : block.cubes) {
        EXPECT_NEAR(glm::length(cube->transform().localPosition()), 4, 1e-4f);
    }
    Vector3 holder = block.cubesHolder->localPosition();
    EXPECT_NEAR(holder.x, -1, 1e-5f);
    game->RestartGame();
    EXPECT_EQ(block.cubes.size(), 26u);
    EXPECT_EQ(block.cubesHolder->localPosition(), holder);
}

TEST_F(BlockTest, BlockSitsAtTheStoredZoomDepthAndTheModesScale) {
    Install({MakeFamily("A", 16)});
    auto type = Mode(3);
    // Set before Start because the scale is expected on the block as soon as the game has been
    // created.
    type->blockScale = 0.5f;
    auto game = Start(type);
    Vector3 position = game->gameBlock->transform().position();
    // Zoom 0.5 of Standard's far 17.4 and near 6.
    EXPECT_FLOAT_EQ(position.z, 11.7f);
    EXPECT_EQ(game->gameBlock->transform().localScale(), Vector3(0.5f));
}

TEST_F(BlockTest, CubesFlyInToTheirPlacesWithinTheAssembleDuration) {
    Install({MakeFamily("A", 16)});
    auto type = Mode(3);
    auto game = type->CreateGameInstance();
    // The game is created by hand here to look at the cubes before any frame has run: they begin
    // at scale 0, at a distance of 16 from the centre.
    game->CreateGame(type);
    GameBlock& block = *game->gameBlock;
    const Transform& first = block.cubes.front()->transform();
    EXPECT_EQ(first.localScale(), Vector3(0));
    EXPECT_NEAR(glm::length(first.localPosition()), 16, 1e-4f);
    // Two seconds of assembly plus one frame, so that the last step has landed. The checks that
    // follow are exact, and a cube still on its way would fail them.
    Frames(60 * 2 + 1);
    for (const auto& cube : block.cubes) {
        const Vector3 p = cube->transform().localPosition();
        EXPECT_EQ(p, glm::round(p)) << "an odd block's places are whole numbers";
        EXPECT_EQ(cube->transform().localScale(), Vector3(1));
    }
}

// The refusal has to carry through: with no pairs drawn there is no block, and the state must not
// change to gameInProgress, as nothing would be there to play with.
TEST_F(BlockTest, NoUnlockedFamilyRefusesTheBlockAndTheGameDoesNotStart) {
    ScopedLogCapture log;
    Install({MakeFamily("Shut", 16, true)});
    auto type = Mode(3);
    auto game = type->CreateGameInstance();
    game->CreateGame(type);
    Frames(1);
    EXPECT_FALSE(game->gameBlock);
    EXPECT_NE(UIManager::GetState(), UIManager::State::gameInProgress);
    EXPECT_TRUE(log->Contains("No unlocked family to draw the cubes of a block from"));
}

// The two counters part when the game is paused: after three frames in play and three paused,
// updates has risen by 6 but statusChecks by only 3.
TEST_F(BlockTest, BlockStepsItsGameEveryFrameAndChecksOnlyDuringPlay) {
    Install({MakeFamily("A", 16)});
    auto game = Start(Mode(3));
    int updates = game->updates, checks = game->statusChecks;
    Frames(3);
    EXPECT_EQ(game->updates, updates + 3);
    EXPECT_EQ(game->statusChecks, checks + 3);
    UIManager::SetState(UIManager::State::gamePaused);
    Frames(3);
    EXPECT_EQ(game->updates, updates + 6);
    EXPECT_EQ(game->statusChecks, checks + 3);
}

TEST_F(BlockTest, DisposeReturnsEveryCubeAndRemovesTheBlock) {
    auto collection = Install({MakeFamily("A", 16)});
    auto game = Start(Mode(3));
    // Copies the list, because the block that owns it is gone after Dispose.
    auto cubes = game->gameBlock->cubes;
    game->Dispose();
    Frames(1);
    EXPECT_FALSE(game->gameBlock);
    EXPECT_EQ(Game::current(), nullptr);
    for (const auto& cube : cubes) {
        // The cubes must outlive the block: they belong to the pool and go back under its holder,
        // so destroying the block may not take them along.
        ASSERT_TRUE(cube);
        EXPECT_FALSE(cube->gameObject().activeSelf());
        EXPECT_EQ(cube->transform().parent(), collection->poolObjectsHolder.Get());
    }
}

}  // namespace

namespace {

struct ShippedCase {
    const char* mode;
    bool sphere;
    size_t cubes;
    size_t pairsDrawn;
};

class ShippedModes : public blocktest::BlockTest,
                     public ::testing::WithParamInterface<ShippedCase> {};

// Takes the block size from the shipped mode but sets the shape itself, so one mode can be tried
// both as a cube and as a sphere.
TEST_P(ShippedModes, FillTheBlockFromTheFourOpenFamilies) {
    auto type =
        Mode(GameType::Load(GetParam().mode)->blockSize, GetParam().sphere, GetParam().mode);
    auto game = Start(type);
    ASSERT_TRUE(game->gameBlock);
    const GameBlock& block = *game->gameBlock;
    EXPECT_EQ(block.cubes.size(), GetParam().cubes);
    EXPECT_EQ(block.cubePairs.size(), GetParam().pairsDrawn);
    for (const auto& cube : block.cubes) {
        // Only the families at positions 0 to 3 are open with an empty collection, so a higher
        // index would mean that a locked family had been drawn from.
        EXPECT_LT(cube->family->index, 4);
    }
}

// Standard needs 216 / 2 = 108 pairs and draws 4 * 28 = 112; Giant needs 256 and draws 4 * 65 =
// 260. Both counts are even, so unlike the sphere of 27 no point stays empty.
INSTANTIATE_TEST_SUITE_P(Modes, ShippedModes,
                         ::testing::Values(ShippedCase{"Standard", false, 216, 4 * 28},
                                           ShippedCase{"Standard", true, 216, 4 * 28},
                                           ShippedCase{"Giant", false, 512, 4 * 65}),
                         [](const auto& info) {
                             // The shape is part of the name because Standard appears twice, and
                             // GoogleTest requires names within a suite to be unique.
                             return std::string(info.param.mode) +
                                    (info.param.sphere ? "Sphere" : "Cube");
                         });

}  // namespace
