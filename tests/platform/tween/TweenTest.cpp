// Single tweens: timing against frames, delays, relative and one-axis moves, rotations, colours,
// time scale, capacity and the class-wide reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/tween/TransformTween.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTestSupport.h"

using tweentest::kNear;
using tweentest::RunFrames;

namespace {

// Checks single tweens against counted frames at 60 a second: when they start, what they read as
// their start, what they write and how they end. Most tests make a tween on the fixture's cube or
// on a local reached through a getter and setter, step some frames, and compare the value part-way
// with a tolerance and at the end exactly. The later tests turn to bad arguments, growth of the
// shared pool and an engine reset, where the log and the count of active tweens are checked as
// well.
class TweenTest : public ::testing::Test {
protected:
    Transform& cube = GameObject::Create("Cube").transform();
};

TEST_F(TweenTest, LinearMoveFollowsTheFramesAndEndsExactlyOnItsValue) {
    cube.SetLocalPosition({0.1f, 0, 0});
    Tween move = TransformTween::LocalMove(cube, {0.7f, 3, -6}, 0.5f).SetEase(Ease::Linear);

    // Half of the 30 frames: x is 0.1 + 0.6 * 0.5 = 0.4, which also shows that the move starts
    // from the cube's position and not from zero.
    RunFrames(15);
    EXPECT_NEAR(cube.localPosition().x, 0.4f, kNear);
    EXPECT_NEAR(cube.localPosition().y, 1.5f, kNear);
    EXPECT_NEAR(move.Elapsed(), 0.25f, kNear);
    // At frame 29 of 30, z is -6 * 29 / 30 = -5.8 and the tween must still be playing, so the end
    // falls on frame 30 and no earlier.
    RunFrames(14);
    EXPECT_TRUE(move.IsPlaying());
    EXPECT_NEAR(cube.localPosition().z, -5.8f, kNear);
    RunFrames(1);
    EXPECT_EQ(cube.localPosition(), Vector3(0.7f, 3, -6));
    EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenTest, ATweenMadeDuringAFrameStartsCountingInTheNextFrame) {
    // Declared outside the hook because the OnUpdate callback reads the handle by reference in
    // later frames, long after the hook has returned.
    Tween move;
    std::vector<float> elapsedAfterUpdate;
    Engine::AddFrameHook(FramePhase::Update, [&] {
        if (Time::frameCount() == 1) {
            move = TransformTween::LocalMoveX(cube, 1, 0.5f).SetEase(Ease::Linear).OnUpdate([&] {
                elapsedAfterUpdate.push_back(move.Elapsed());
            });
        }
    });

    RunFrames(1);
    ASSERT_EQ(elapsedAfterUpdate.size(), 1u);  // shown at its start in its own frame
    EXPECT_EQ(elapsedAfterUpdate[0], 0.0f);
    EXPECT_EQ(cube.localPosition().x, 0.0f);
    // These bring the total to 30 frames, but the first counted nothing, so the tween has run for
    // 29 and must still be alive.
    RunFrames(29);
    EXPECT_TRUE(move.IsActive());
    RunFrames(1);  // 30 frames after the one it was made in
    EXPECT_EQ(cube.localPosition().x, 1.0f);
    EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenTest, DelayPostponesTheStartAndTheReadingOfStartValues) {
    Tween move = TransformTween::LocalMoveX(cube, 1, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f);
    // The delay of 0.25 seconds is 15 frames, so the cube is moved while the tween still waits.
    // Reading the start at creation would give 0.5 at the half-way check; starting from -1 gives
    // 0.
    RunFrames(10);
    cube.SetLocalPosition({-1, 0, 0});  // moved during the delay: the tween starts from here
    RunFrames(5);
    // Elapsed time leaves the delay out: it is still zero when the delay has just run out.
    EXPECT_NEAR(move.Elapsed(), 0.0f, kNear);
    RunFrames(15);
    EXPECT_NEAR(cube.localPosition().x, 0.0f, kNear);
    RunFrames(15);
    EXPECT_EQ(cube.localPosition().x, 1.0f);
}

TEST_F(TweenTest, RelativeMoveGoesByTheOffsetFromWhereItStarts) {
    cube.SetLocalPosition({0, 0, 1});
    // The end is the start plus the offset, (0, 0, 1) + (0, 7, 0). Taken as an absolute target,
    // the same vector would pull z down to 0.
    TransformTween::LocalMove(cube, {0, 7, 0}, 1).SetRelative();
    RunFrames(60);
    EXPECT_EQ(cube.localPosition(), Vector3(0, 7, 1));
}

TEST_F(TweenTest, OneAxisMovesLeaveTheOtherAxesToOtherTweens) {
    // Both tweens write to the same position in the same frames. If either wrote a whole vector
    // from its own start values, it would undo the other's axis.
    TransformTween::LocalMoveX(cube, 4, 0.5f).SetEase(Ease::Linear);
    TransformTween::LocalMoveY(cube, -2, 1).SetEase(Ease::Linear);
    RunFrames(30);
    EXPECT_EQ(cube.localPosition().x, 4.0f);
    EXPECT_NEAR(cube.localPosition().y, -1.0f, kNear);
    RunFrames(30);
    EXPECT_EQ(cube.localPosition(), Vector3(4, -2, 0));
}

TEST_F(TweenTest, WorldMoveUnderAScaledParent) {
    Transform& holder = GameObject::Create("Holder").transform();
    holder.SetLocalScale({2, 2, 2});
    holder.SetLocalPosition({10, 0, 0});
    cube.SetParent(&holder, false);
    // The target is in world units. The parent sits at 10 and scales by 2, so a local x of 2 gives
    // 10 + 2 * 2 = 14.
    TransformTween::Move(cube, {14, 0, 0}, 0.5f);
    RunFrames(30);
    EXPECT_NEAR(cube.position().x, 14.0f, kNear);
    EXPECT_NEAR(cube.localPosition().x, 2.0f, kNear);
}

TEST_F(TweenTest, RotationToNoneTakesTheShortWayAndEndsOnIdentity) {
    cube.SetLocalEulerAngles({0, 90, 0});
    TransformTween::LocalRotate(cube, Vector3(0, 0, 0), 1).SetEase(Ease::Linear);
    RunFrames(30);
    EXPECT_NEAR(cube.localEulerAngles().y, 45.0f, 1e-3f);
    RunFrames(30);
    // Exact equality matters here: an identity reached by interpolation could keep a tiny residue,
    // so the end rotation has to be set outright. The first component is w.
    EXPECT_EQ(cube.localRotation(), Quaternion(1, 0, 0, 0));
}

TEST_F(TweenTest, EulerRotationBeyond360MakesWholeTurns) {
    TransformTween::LocalRotate(cube, Vector3(0, 720, 0), 1, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear);
    // Two turns in 60 frames are 12 degrees a frame: 10 frames give 120, and 25 give 300.
    // Interpolating between the end rotations would not move at all, as 720 degrees is the same
    // orientation as 0.
    RunFrames(10);  // a sixth of two turns
    EXPECT_NEAR(cube.localEulerAngles().y, 120.0f, 1e-3f);
    RunFrames(15);  // 300 degrees: the short way would have gone back
    EXPECT_NEAR(cube.localEulerAngles().y, 300.0f, 1e-3f);
}

TEST_F(TweenTest, FadeDrivesOnlyTheAlpha) {
    Color color{1, 0, 0, 1};
    Tween fade = Tween::ToAlpha([&] { return color; }, [&](Color c) { color = c; }, 0, 1)
                     .SetEase(Ease::Linear);
    RunFrames(30);
    // The setter stores a whole colour, so the fade has to take red, green and blue from the
    // getter at each step. Writing back the channels it first read would undo this change.
    color.g = 1;  // someone else recolours it meanwhile
    EXPECT_NEAR(color.a, 0.5f, kNear);
    RunFrames(30);
    EXPECT_EQ(color, Color(1, 1, 0, 0));
    EXPECT_FALSE(fade.IsActive());
}

TEST_F(TweenTest, ColourTweenReachesEveryChannel) {
    Color color = Color::White();
    Tween::To([&] { return color; }, [&](Color c) { color = c; }, Color(0, 1, 0, 0), 0.5f);
    RunFrames(30);
    EXPECT_EQ(color, Color(0, 1, 0, 0));
}

TEST_F(TweenTest, FloatTweenWithBounceOutLandsOnTheEnd) {
    float value = 2;
    Tween::To([&] { return value; }, [&](float v) { value = v; }, 0.3f, 0.5f)
        .SetEase(Ease::OutBounce);
    RunFrames(15);
    // OutBounce at half time is 0.765625, so the value is 2 - 1.7 * 0.765625, about 0.698.
    EXPECT_NEAR(value, 2 + (0.3f - 2) * 0.765625f, kNear);
    RunFrames(15);
    EXPECT_EQ(value, 0.3f);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    float scaled = 0;
    float unscaled = 0;
    Tween::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1, 1).SetEase(Ease::Linear);
    Tween::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1, 1)
        .SetEase(Ease::Linear)
        .SetIgnoreTimeScale();
    Time::SetTimeScale(0);
    RunFrames(30);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, kNear);
    // At double speed, 15 frames are a quarter of a second unscaled but half a second scaled. The
    // scaled tween goes from 0 to 0.5 and the unscaled one from 0.5 to 0.75.
    Time::SetTimeScale(2);
    RunFrames(15);
    EXPECT_NEAR(scaled, 0.5f, kNear);
    EXPECT_NEAR(unscaled, 0.75f, kNear);
}

TEST_F(TweenTest, ZeroDurationSetsTheEndValueInTheNextUpdate) {
    Tween scale = TransformTween::Scale(cube, 0.0f, 0);
    int completed = 0;
    // Attaching the callback after the tween is made still works because even a zero duration
    // waits for the next update before it ends.
    scale.OnComplete([&] { ++completed; });
    RunFrames(1);
    EXPECT_EQ(cube.localScale(), Vector3(0, 0, 0));
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, BadTimesAreReplacedByZeroWithAWarning) {
    // The capture must exist before the tween is made, as the warnings are logged while the
    // factory and SetDelay run.
    ScopedLogCapture log;
    Tween move = TransformTween::LocalMoveX(cube, 1, -2).SetDelay(-1);
    EXPECT_EQ(move.Duration(), 0.0f);
    EXPECT_TRUE(log->Contains("Tween duration -2 is not a number of seconds; using 0"));
    EXPECT_TRUE(log->Contains("Tween delay -1 is not a number of seconds; using 0"));
    RunFrames(1);
    EXPECT_EQ(cube.localPosition().x, 1.0f);
}

TEST_F(TweenTest, MissingAccessorsMakeNoTween) {
    ScopedLogCapture log;
    // An empty std::function stands for the missing getter. The setter is valid, so one missing
    // accessor is enough to refuse the tween, and the handle returned is inactive.
    Tween none = Tween::To(
        std::function<float()>{}, [](float) {}, 1, 1);
    EXPECT_FALSE(none.IsActive());
    EXPECT_TRUE(log->Contains("Tween::To needs both a getter and a setter; no tween was made"));
}

TEST_F(TweenTest, GoingPastTheCapacityGrowsThePoolAndLosesNothing) {
    ScopedLogCapture log;
    Tween::SetCapacity(1, 0);  // rounded up to one block of 256
    // Sized in full before any tween is made: the accessors hold references to the elements, which
    // a growing vector would leave dangling.
    std::vector<float> values(300, 0.0f);
    for (float& v : values) {
        Tween::To([&v] { return v; }, [&v](float x) { v = x; }, 1, 0.1f);
    }
    EXPECT_EQ(Tween::ActiveCount(), 300);
    EXPECT_TRUE(log->Contains("Tween capacity of 256 exceeded; the pool grows to 512"));
    // The 0.1 seconds are 6 frames, after which tweens made before and after the growth must all
    // have ended and left the count.
    RunFrames(6);
    for (float v : values) {
        ASSERT_EQ(v, 1.0f);
    }
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, ResetDropsEveryTweenAndTheNextTweenRunsAgain) {
    float value = 0;
    Tween before = Tween::To([&] { return value; }, [&](float v) { value = v; }, 1, 1);
    Engine::ResetAll();
    EXPECT_FALSE(before.IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 0);

    // Both tweens drive the same value. Had the first survived the reset, it would still be
    // writing to it, being only half-way through its second at frame 30.
    Tween after = Tween::To([&] { return value; }, [&](float v) { value = v; }, 1, 0.5f);
    RunFrames(30);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(after.IsActive());
}

}  // namespace
