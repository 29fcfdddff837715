// Taps on cubes: the 50-pixel rule, play-only taps, selection, matches and their sounds.
#include <gtest/gtest.h>

#include "core/Cube.h"
#include "core/GameBlockTestSupport.h"
#include "platform/engine/Log.h"

namespace {

using blocktest::BlockTest;
using blocktest::Frames;
using cataloguetest::Install;
using cataloguetest::MakeFamily;

class CubeTapTest : public BlockTest {
protected:
    // The catalogue is installed before the game starts because the block draws its cubes from it.
    // The 121 frames cover the two-second fly-in plus one frame, and the recorded plays are
    // cleared last so that Sounds() lists only what the taps cause.
    void SetUp() override {
        BlockTest::SetUp();
        Install({MakeFamily("A", 16)});
        game = Start(Mode(3));
        Frames(121);  // flown in
        block = game->gameBlock.Get();
        null->ClearPlays();
    }
    // Calls the cube's handlers directly, without rays or injected input. The release event
    // carries the press position and the travel as well as its own position; the defaults describe
    // a tap that doesn't move.
    static void Tap(Cube& cube, Vector2 from = {100, 100}, Vector2 to = {100, 100}) {
        PointerEvent down{PointerEvent::Phase::Down, 0, from, from, {0, 0}};
        cube.OnMouseDown(down);
        PointerEvent up{PointerEvent::Phase::Up, 0, to, from, to - from};
        cube.OnMouseUp(up);
    }
    // A cube of another design than `cube`.
    Cube& OtherDesign(const Cube& cube) {
        // Returns the first cube on the block that doesn't match. If there is none, ADD_FAILURE
        // marks the test as failed but doesn't stop it, so the front cube is returned merely to
        // give the reference something valid to bind to.
        for (const auto& candidate : block->cubes) {
            if (!candidate->Matches(cube)) {
                return *candidate;
            }
        }
        ADD_FAILURE() << "every cube shows the same design";
        return *block->cubes.front();
    }
    std::shared_ptr<blocktest::ProbeGame> game;
    GameBlock* block = nullptr;
};

struct DragCase {
    const char* name;
    Vector2 release;
    bool selects;
};

class TapDistance : public CubeTapTest, public ::testing::WithParamInterface<DragCase> {};

// Selection and pulsing are checked together because a selected cube is expected to pulse and a
// refused one to stay still.
TEST_P(TapDistance, OnlyAReleaseCloserThanFiftyPixelsSelects) {
    Cube& cube = *block->cubes.front();
    Tap(cube, {100, 100}, GetParam().release);
    EXPECT_EQ(block->selectedCubes.size(), GetParam().selects ? 1u : 0u);
    EXPECT_EQ(cube.IsPulsing(), GetParam().selects);
}

// Distance is measured along the straight line, not per axis: moving 30 and 40 pixels gives
// sqrt(900 + 1600) = 50, which is already too far even though neither axis reaches 50.
INSTANTIATE_TEST_SUITE_P(Drags, TapDistance,
                         ::testing::Values(DragCase{"Still", {100, 100}, true},
                                           DragCase{"FortyNineRight", {149, 100}, true},
                                           DragCase{"FiftyRight", {150, 100}, false},
                                           DragCase{"FiftyUp", {100, 50}, false},
                                           DragCase{"ThirtyFortyDiagonal", {130, 140}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CubeTapTest, FirstTapSelectsWithItsSound) {
    Cube& cube = *block->cubes.front();
    Tap(cube);
    ASSERT_EQ(block->selectedCubes.size(), 1u);
    EXPECT_EQ(block->selectedCubes.front(), Ref<Cube>(cube));
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"CubeSelected"}));
}

TEST_F(CubeTapTest, TapsOutsidePlaySelectNothing) {
    // The same cube is tapped in each state without moving, so the state alone is what refuses the
    // tap. The sounds are checked after the loop and cover all three.
    for (auto state : {UIManager::State::gamePaused, UIManager::State::instructions,
                       UIManager::State::pointsGameWon}) {
        UIManager::SetState(state);
        Frames(1);
        Tap(*block->cubes.front());
        EXPECT_TRUE(block->selectedCubes.empty()) << UIManager::StateName(state);
    }
    EXPECT_TRUE(Sounds().empty());
}

// The cancel arrives through OnMouseUp at the very point of the press, so it passes the distance
// rule and must be recognised by its phase.
TEST_F(CubeTapTest, CancelledPressIsNoTap) {
    Cube& cube = *block->cubes.front();
    PointerEvent down{PointerEvent::Phase::Down, 0, {10, 10}, {10, 10}, {0, 0}};
    cube.OnMouseDown(down);
    PointerEvent cancel{PointerEvent::Phase::Cancel, 0, {10, 10}, {10, 10}, {0, 0}};
    cube.OnMouseUp(cancel);
    EXPECT_TRUE(block->selectedCubes.empty());
}

TEST_F(CubeTapTest, TappingTheSelectedCubeAgainDeselectsWithTheDoubleSound) {
    Cube& cube = *block->cubes.front();
    Tap(cube);
    // Lets the pulse change the scale first; otherwise the check for a scale of exactly 1 would
    // pass without the pulse ever being rewound.
    Frames(10);
    Tap(cube);
    EXPECT_TRUE(block->selectedCubes.empty());
    EXPECT_FALSE(cube.IsPulsing());
    EXPECT_EQ(cube.transform().localScale(), Vector3(1));
    EXPECT_EQ(block->cubes.size(), 26u) << "the cube stays on the block";
    EXPECT_EQ(Sounds(),
              (std::vector<std::string>{"CubeSelected", "CubeDeselected", "CubeDeselected"}));
}

// Skips the tap handlers to show that CheckForCubeMatch itself clears the selection when the cube
// it is given is the one already selected.
TEST_F(CubeTapTest, SameCubeAnswerLeavesNothingSelected) {
    Cube& cube = *block->cubes.front();
    block->AddSelectedCube(cube);
    EXPECT_EQ(game->CheckForCubeMatch(cube), Game::MatchType::sameCube);
    EXPECT_TRUE(block->selectedCubes.empty());
}

// The order of the sounds is part of the check: the first cube's deselection is heard before the
// error. Both cubes stay, so the count remains 26.
TEST_F(CubeTapTest, WrongPairDeselectsThenSoundsTheError) {
    Cube& first = *block->cubes.front();
    Cube& other = OtherDesign(first);
    Tap(first);
    Tap(other);
    EXPECT_TRUE(block->selectedCubes.empty());
    EXPECT_FALSE(first.IsPulsing());
    EXPECT_EQ(block->cubes.size(), 26u);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"CubeSelected", "CubeDeselected", "BlockError"}));
}

// The first pair is certain to lie on the block, since pairs are placed in order and only the last
// of the 14 is left over. A match plays its own sound with no deselect sound, and 26 - 2 = 24
// cubes remain.
TEST_F(CubeTapTest, MatchingPairLeavesTheBlockForThePool) {
    Cube& first = *block->cubePairs.front().cube1;
    Cube& second = *block->cubePairs.front().cube2;
    Tap(first);
    Tap(second);
    EXPECT_TRUE(block->selectedCubes.empty());
    EXPECT_EQ(block->cubes.size(), 24u);
    EXPECT_FALSE(first.gameObject().activeSelf());
    EXPECT_FALSE(second.gameObject().activeSelf());
    EXPECT_FALSE(first.IsPulsing());
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"CubeSelected", "Magic Game Bell Item Touch 4"}));
}

// Two selected cubes can't be reached by tapping, because a second tap ends in a match, an error
// or a deselection. The test therefore adds them directly, and the third tap must clear them
// without becoming selected itself.
TEST_F(CubeTapTest, TwoSelectedCubesAreClearedWithAnError) {
    ScopedLogCapture log;
    block->AddSelectedCube(*block->cubes[0]);
    block->AddSelectedCube(*block->cubes[1]);
    Tap(*block->cubes[2]);
    EXPECT_TRUE(block->selectedCubes.empty());
    EXPECT_FALSE(block->cubes[0]->IsPulsing());
    EXPECT_EQ(log->Messages(LogLevel::Error),
              (std::vector<std::string>{"More than 2 cubes selected, this shouldn't happen"}));
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"CubeDeselected"}));
}

}  // namespace
