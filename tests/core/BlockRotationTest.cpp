// Turning the block with a drag: the start orientation, the two pivots, when a drag may turn
// it, the block's own pan recogniser and the orientation after a restart.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/BlockRotation.h"
#include "core/GameBlockTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/null/NullRenderer.h"
#include "platform/input/Input.h"
#include "platform/input/PanRecognizer.h"
#include "platform/input/TouchGestures.h"

namespace {

using blocktest::BlockTest;
using blocktest::Frames;
using cataloguetest::Install;
using cataloguetest::MakeFamily;

// The middle of the 800 by 600 window that SetUp installs, which leaves room for the drags in
// every direction.
constexpr Vector2 kPress{400, 300};

// The orientation of the holder before any drag. Tests put the expected turns to the left of it,
// because a drag turns the block about the fixed axes and not about its own tilted ones.
Quaternion StartRotation() {
    // z first, then x, then y.
    return QuaternionAngleAxis(38.3f, Vectors::up) * QuaternionAngleAxis(320, Vectors::right) *
           QuaternionAngleAxis(269.95f, Vectors::forward);
}

// A quaternion and its negation are the same rotation, hence the absolute value. The dot product
// is the cosine of half the angle between the two, so the tolerance lets through a difference of
// about 0.16 degrees.
void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected) {
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-6f)
        << "actual " << actual.w << " " << actual.x << " " << actual.y << " " << actual.z;
}

class BlockRotationTest : public BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        // Fixes the pixel density at 96 dpi, on which the drag threshold in pixels depends. It has
        // to be in place before a test starts its game.
        Renderer::SetCurrent(std::make_shared<NullRenderer>(Vector2{800, 600}, 96.0f));
        Install({MakeFamily("A", 16)});
    }
    // Looked up afresh on each call, so it follows a test that replaces its game. A game must have
    // been started first.
    BlockRotation& Rotation() {
        return *game->gameBlock->gameObject().GetComponent<BlockRotation>();
    }
    Transform& Holder() { return *game->gameBlock->cubesHolder; }
    /// One drag through the real pointer path: press, one frame of movement, release.
    static void Drag(Vector2 offset) {
        // A frame after each event keeps press, movement and release apart, so the whole offset
        // counts as the movement of a single frame. The expected angles rely on this.
        Input::InjectPointerDown(kPress);
        Frames(1);
        Input::InjectPointerMove(kPress + offset);
        Frames(1);
        Input::InjectPointerUp(kPress + offset);
        Frames(1);
    }
    // Rotation() and Holder() read through this, so each test assigns it from Start before using
    // them.
    std::shared_ptr<blocktest::ProbeGame> game;
};

TEST_F(BlockRotationTest, TheTemplateGivesTheBlockItsPivotsAndSpeed) {
    game = Start(Mode(3));
    BlockRotation& rotation = Rotation();
    EXPECT_EQ(rotation.yaw.Get(), game->gameBlock->transform().Find("Yaw"));
    EXPECT_EQ(rotation.pitch.Get(), game->gameBlock->transform().Find("Pitch"));
    // The expected angles of the drag cases are worked out from this speed and change with it.
    EXPECT_EQ(rotation.rotateSpeed, 5);
    EXPECT_EQ(rotation.cubesHolder.Get(), &Holder());
}

TEST_F(BlockRotationTest, ANewBlockStartsInTheStartOrientation) {
    game = Start(Mode(3));
    ExpectSameRotation(Holder().rotation(), StartRotation());
}

struct DragCase {
    const char* name;
    Vector2 offset;  // window pixels, y down
    bool fixed;
    UIManager::State state;
    // Expected turns, with signs opposite to the offset: a drag to the right, positive x, gives a
    // negative yaw, and a drag upwards, negative y, gives a positive pitch. Both are zero where
    // the drag must be ignored.
    float yawDegrees;
    float pitchDegrees;
};

// 5 degrees per pixel per second over one 1/60 s frame: 30 pixels turn 2.5 degrees. Half a
// centimetre at 96 dpi is 18.9 pixels.
const DragCase kDragCases[] = {
    {"RightTurnsAboutTheVerticalReversed",
     {30, 0},
     false,
     UIManager::State::gameInProgress,
     -2.5f,
     0},
    {"LeftTurnsTheOtherWay", {-60, 0}, false, UIManager::State::gameInProgress, 5, 0},
    {"UpTiltsForwards", {0, -30}, false, UIManager::State::gameInProgress, 0, 2.5f},
    {"DownTiltsBackwards", {0, 30}, false, UIManager::State::gameInProgress, 0, -2.5f},
    {"DiagonalDoesBoth", {30, -60}, false, UIManager::State::gameInProgress, -2.5f, 5},
    {"ShortOfHalfACentimetreDoesNothing", {18, 0}, false, UIManager::State::gameInProgress, 0, 0},
    {"AFixedRotationGameDoesNotTurn", {30, -60}, true, UIManager::State::gameInProgress, 0, 0},
    {"OutsideAGameInProgressNothingTurns", {30, -60}, false, UIManager::State::gamePaused, 0, 0},
};

class BlockRotationDrag : public BlockRotationTest,
                          public ::testing::WithParamInterface<DragCase> {};

TEST_P(BlockRotationDrag, TurnsAboutTheTwoPivots) {
    const DragCase& c = GetParam();
    auto type = Mode(3);
    // Set before Start, so the game is already fixed when its block is built.
    type->isFixed = c.fixed;
    game = Start(type);
    // Applied after the start and given a frame, so that the drag meets the state of the case and
    // not the one the game began in.
    UIManager::SetState(c.state);
    Frames(1);
    const Vector3 before = Holder().position();

    Drag(c.offset);

    // Yaw is applied first and pitch after it, about the fixed horizontal axis. In ignored cases
    // both factors are identity and the start orientation itself is expected.
    const Quaternion expected = QuaternionAngleAxis(c.pitchDegrees, Vectors::right) *
                                QuaternionAngleAxis(c.yawDegrees, Vectors::up) * StartRotation();
    ExpectSameRotation(Holder().rotation(), expected);
    // The pivots must turn the block in place: a pivot away from its centre would swing it aside
    // while the rotation still came out right.
    EXPECT_NEAR(glm::length(Holder().position() - before), 0, 1e-5f);
    // A drag that turns the block leaves the holder under the pitch pivot. An ignored drag must
    // not even move it there, which the rotation alone wouldn't show.
    const bool turned = c.yawDegrees != 0 || c.pitchDegrees != 0;
    EXPECT_EQ(Holder().parent() == Rotation().pitch.Get(), turned);
}

INSTANTIATE_TEST_SUITE_P(Drags, BlockRotationDrag, ::testing::ValuesIn(kDragCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlockRotationTest, EachFrameOfADragTurnsByItsOwnMovement) {
    game = Start(Mode(3));
    Input::InjectPointerDown(kPress);
    Frames(1);
    // These are distances from the press, not steps, so the repeated 42 is a frame without
    // movement and must add nothing. Turning by the full distance every frame would add up to 216
    // pixels, or 18 degrees. The 12 pixel step is below the starting threshold, yet it counts
    // because the drag has already begun.
    for (float x : {30.0f, 42.0f, 42.0f, 102.0f}) {
        Input::InjectPointerMove(kPress + Vector2{x, 0});
        Frames(1);
    }
    Input::InjectPointerUp(kPress + Vector2{102, 0});
    Frames(1);
    // 30 + 12 + 60 pixels: 2.5 + 1 + 5 degrees.
    ExpectSameRotation(Holder().rotation(),
                       QuaternionAngleAxis(-8.5f, Vectors::up) * StartRotation());
}

TEST_F(BlockRotationTest, TheBlockAddsAndRemovesOnlyItsOwnRecogniser) {
    // Registered before the block exists, to show that the block neither replaces nor clears
    // recognisers that belong to others.
    auto other = std::make_shared<PanRecognizer>();
    TouchGestures::AddRecognizer(other);

    game = Start(Mode(3));
    auto own = Rotation().panRecognizer();
    ASSERT_TRUE(own);
    EXPECT_EQ(TouchGestures::recognizerCount(), 2);
    EXPECT_TRUE(TouchGestures::HasRecognizer(*other));
    EXPECT_TRUE(TouchGestures::HasRecognizer(*own));

    // Disabling and enabling must balance: the count goes from 2 to 1 and back to 2, with no
    // duplicate left behind.
    Rotation().SetEnabled(false);
    EXPECT_EQ(TouchGestures::recognizerCount(), 1);
    EXPECT_TRUE(TouchGestures::HasRecognizer(*other));
    Rotation().SetEnabled(true);
    EXPECT_EQ(TouchGestures::recognizerCount(), 2);

    game->Dispose();
    Frames(1);
    EXPECT_EQ(TouchGestures::recognizerCount(), 1);
    EXPECT_TRUE(TouchGestures::HasRecognizer(*other));
}

TEST_F(BlockRotationTest, ANewGameLeavesOneBlockRecogniser) {
    game = Start(Mode(3));
    // The next game starts before any frame has run, so this covers the handover without a pause.
    // The drag afterwards shows that the recogniser left over turns the new block.
    game->Dispose();
    game = Start(Mode(3));
    Frames(1);
    EXPECT_EQ(TouchGestures::recognizerCount(), 1);
    Drag({30, 0});
    ExpectSameRotation(Holder().rotation(),
                       QuaternionAngleAxis(-2.5f, Vectors::up) * StartRotation());
}

struct RestartCase {
    const char* name;
    bool sphere;
};

class BlockRotationRestart : public BlockRotationTest,
                             public ::testing::WithParamInterface<RestartCase> {};

TEST_P(BlockRotationRestart, ARestartMatchesAFreshBlock) {
    game = Start(Mode(3, GetParam().sphere));
    // Taken before the drags, since turning moves the holder to another parent and a restart has
    // to undo that as well.
    const Vector3 freshPosition = Holder().position();
    Transform* freshParent = Holder().parent();
    // Both drags are well past the threshold, about 67 and 56 pixels long, so the block is turned
    // about both pivots before the restart.
    Drag({30, -60});
    Drag({-50, 25});

    game->RestartGame();
    Frames(1);

    // Rotation, parent and position are checked separately because a holder could have the right
    // orientation and still hang under a turned pivot, which would upset the next drag.
    ExpectSameRotation(Holder().rotation(), StartRotation());
    EXPECT_EQ(Holder().parent(), freshParent);
    EXPECT_NEAR(glm::length(Holder().position() - freshPosition), 0, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, BlockRotationRestart,
                         ::testing::Values(RestartCase{"Cube", false}, RestartCase{"Sphere", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
