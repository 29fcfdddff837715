// Sequences: steps placed by Append, Join and Insert, call-backs on the right frames, loops,
// rewinding, completing, and steps or sequences ending early.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTween.h"
#include "platform/tween/TweenTestSupport.h"

using tweentest::kNear;
using tweentest::RunFrames;

namespace {

using Calls = std::vector<std::pair<std::string, int64_t>>;

/// A cube to animate and a log of which call-back ran in which frame.
class SequenceTest : public ::testing::Test {
protected:
    // The frame number is read when the call-back runs, not when Record is called. The call-back
    // keeps a pointer to the fixture, so it must not run after the test has ended.
    std::function<void()> Record(const std::string& name) {
        return [this, name] { calls.emplace_back(name, Time::frameCount()); };
    }

    // GoogleTest builds a new fixture for each test, so each one animates a cube of its own.
    Transform& cube = GameObject::Create("Cube").transform();
    Calls calls;
};

TEST_F(SequenceTest, StepsRunAtTheirTimesAndCallBacksFireOnTheirFrames) {
    Sequence seq =
        Sequence::Create()
            .Append(TransformTween::LocalMoveX(cube, 1, 0.5f).SetEase(Ease::Linear))
            .Join(TransformTween::Scale(cube, 2.0f, 0.25f).SetEase(Ease::Linear))
            .AppendInterval(0.25f)
            .AppendCallback(Record("appended"))
            .Append(TransformTween::LocalMoveX(cube, 3, 0.5f).SetEase(Ease::Linear))
            .Insert(1.0f, TransformTween::LocalMoveY(cube, 2, 0.25f).SetEase(Ease::Linear))
            .InsertCallback(0.25f, Record("inserted"))
            .InsertCallback(0, Record("start"));
    seq.OnComplete(Record("done"));
    // Append places a step at the end so far and Join starts one beside it: the first move and the
    // scale begin at 0, the move ends at 0.5, the interval reaches 0.75 and the second move ends
    // at 1.25. The step inserted at 1.0 also ends at 1.25, so it adds no length.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);

    // The expected frames follow from 60 frames to a second, so 15 frames are 0.25 s, just when
    // the scale step ends.
    RunFrames(15);
    EXPECT_EQ(cube.localScale(), Vector3(2, 2, 2));
    EXPECT_NEAR(cube.localPosition().x, 0.5f, kNear);
    RunFrames(15);
    EXPECT_EQ(cube.localPosition().x, 1.0f);
    RunFrames(30);  // the second move started from where the first ended
    // Frame 60 is 1.0 s, halfway through the move from 1 to 3 that runs from 0.75 to 1.25; the
    // inserted move in y is only about to begin.
    EXPECT_NEAR(cube.localPosition().x, 2.0f, kNear);
    EXPECT_EQ(cube.localPosition().y, 0.0f);
    RunFrames(15);
    EXPECT_EQ(cube.localPosition(), Vector3(3, 2, 0));
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 0);  // its steps went with it
    // A call-back at time 0 runs in the first frame played, not while the sequence is being built.
    EXPECT_EQ(calls, (Calls{{"start", 1}, {"inserted", 15}, {"appended", 45}, {"done", 75}}));
}

TEST_F(SequenceTest, AYoyoLoopPassesTheCallBacksAgainOnTheWayBack) {
    Sequence seq = Sequence::Create()
                       .Append(TransformTween::LocalMoveX(cube, 1, 0.5f).SetEase(Ease::Linear))
                       .InsertCallback(0, Record("start"))
                       .InsertCallback(0.25f, Record("middle"))
                       .AppendCallback(Record("end"));
    // One pass takes 30 frames, so the way back covers frames 31 to 60. The call-back at 0.25 s is
    // passed at frame 15 and again at 45, the one at the turn runs once, and the one at 0 runs
    // again just before completion.
    seq.SetLoops(2, LoopType::Yoyo).OnComplete(Record("done"));
    RunFrames(45);
    EXPECT_NEAR(cube.localPosition().x, 0.5f, kNear);
    RunFrames(15);
    EXPECT_EQ(cube.localPosition().x, 0.0f);
    EXPECT_EQ(calls, (Calls{{"start", 1},
                            {"middle", 15},
                            {"end", 30},
                            {"middle", 45},
                            {"start", 60},
                            {"done", 60}}));
}

TEST_F(SequenceTest, ARestartLoopPutsTheStepsBackAndRunsTheStartCallBacksAgain) {
    Sequence seq = Sequence::Create()
                       .Append(TransformTween::LocalMoveX(cube, 1, 0.5f).SetEase(Ease::Linear))
                       .InsertCallback(0, Record("start"));
    seq.SetLoops(3);
    RunFrames(40);
    // Ten frames into the second pass of 30, the move is a third of the way from 0 again.
    EXPECT_NEAR(cube.localPosition().x, 1.0f / 3, kNear);
    RunFrames(50);
    EXPECT_EQ(cube.localPosition().x, 1.0f);
    // The start call-back of a new pass runs in the frame that ends the pass before, at 30 and 60.
    // Frame 90 ends the last pass, so no fourth call follows.
    EXPECT_EQ(calls, (Calls{{"start", 1}, {"start", 30}, {"start", 60}}));
}

TEST_F(SequenceTest, RewindPutsEveryStepBackWithoutCallBacksAndPlayRunsItAgain) {
    cube.SetLocalPosition({5, 0, 0});
    Sequence seq = Sequence::Create()
                       .Append(TransformTween::LocalMoveX(cube, 1, 0.5f))
                       .Append(TransformTween::Scale(cube, 3.0f, 0.5f))
                       .InsertCallback(0, Record("start"))
                       .InsertCallback(0.4f, Record("early"));
    // At 0.75 s the move is over and the scale is halfway, so the rewind has both a finished and a
    // running step to undo.
    RunFrames(45);
    seq.Rewind();
    EXPECT_EQ(cube.localPosition().x, 5.0f);
    EXPECT_EQ(cube.localScale(), Vector3(1, 1, 1));
    EXPECT_FALSE(seq.IsPlaying());
    // A rewound sequence stands still until Play, so these ten frames change nothing but the frame
    // count.
    RunFrames(10);
    EXPECT_EQ(cube.localPosition().x, 5.0f);
    seq.Play();
    RunFrames(60);
    EXPECT_EQ(cube.localPosition().x, 1.0f);
    EXPECT_EQ(cube.localScale(), Vector3(3, 3, 3));
    // Play comes after frame 55, so the second run counts from there: the start call-back falls in
    // frame 56 and the one at 0.4 s, 24 frames in, in frame 79.
    EXPECT_EQ(calls, (Calls{{"start", 1}, {"early", 24}, {"start", 56}, {"early", 79}}));
}

TEST_F(SequenceTest, CompleteRunsTheRemainingCallBacksAndSetsTheEndValues) {
    Sequence seq = Sequence::Create()
                       .Append(TransformTween::LocalMoveX(cube, 1, 1))
                       .Append(TransformTween::LocalMoveX(cube, 4, 1))
                       .AppendCallback(Record("end"));
    seq.OnComplete(Record("done"));
    RunFrames(10);
    // The second move has not started yet, but Complete still carries the cube to its end value.
    // The call-backs run inside this call, with no further frame, so both are logged in frame 10.
    seq.Complete();
    EXPECT_EQ(cube.localPosition().x, 4.0f);
    EXPECT_EQ(calls, (Calls{{"end", 10}, {"done", 10}}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, AStepWhoseObjectIsDestroyedStopsWhileTheRestPlaysOn) {
    GameObject& doomed = GameObject::Create("Doomed");
    Sequence seq = Sequence::Create()
                       .Append(TransformTween::LocalMoveX(doomed.transform(), 1, 1))
                       .Join(TransformTween::LocalMoveX(cube, 2, 1));
    seq.OnComplete(Record("done"));
    RunFrames(10);
    // The sequence keeps its length of 1 s without this step, so completion still comes at frame
    // 60.
    Destroy(doomed);
    RunFrames(50);
    EXPECT_EQ(cube.localPosition().x, 2.0f);
    EXPECT_EQ(calls, (Calls{{"done", 60}}));
}

TEST_F(SequenceTest, ACallBackMayKillItsOwnSequence) {
    // Declared before it is built because the call-back captures it by reference and needs the
    // finished handle when it runs.
    Sequence seq;
    seq = Sequence::Create()
              .Append(TransformTween::LocalMoveX(cube, 1, 1).SetEase(Ease::Linear))
              .InsertCallback(0.5f, [&] { seq.Kill(); })
              .InsertCallback(0.5f, Record("after the kill"));
    seq.OnKill(Record("killed"));
    RunFrames(60);
    EXPECT_NEAR(cube.localPosition().x, 0.5f, kNear);
    // Both call-backs are due at 0.5 s, in frame 30, and the kill in the first one must hold back
    // the second even within that frame.
    EXPECT_EQ(calls, (Calls{{"killed", 30}}));
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(SequenceTest, ASequenceNestedInALoopingSequenceRunsEachLoop) {
    Sequence inner = Sequence::Create()
                         .Append(TransformTween::LocalMoveY(cube, 1, 0.25f).SetEase(Ease::Linear))
                         .AppendCallback(Record("inner end"));
    // The interval and the inner sequence last 0.25 s each, so a pass takes 30 frames and the
    // inner end call-back falls on the last frame of each.
    Sequence outer = Sequence::Create().AppendInterval(0.25f).Append(inner);
    outer.SetLoops(2);
    RunFrames(60);
    EXPECT_EQ(cube.localPosition().y, 1.0f);
    EXPECT_EQ(calls, (Calls{{"inner end", 30}, {"inner end", 60}}));
}

TEST_F(SequenceTest, StepsCannotBeAddedOnceItPlaysNorTakenFromElsewhere) {
    ScopedLogCapture log;
    Sequence seq = Sequence::Create().AppendInterval(1);
    Tween started = TransformTween::LocalMoveY(cube, 1, 1);
    // One frame is enough to count as started, for the sequence and for the separate tween alike.
    RunFrames(1);

    seq.Append(TransformTween::LocalMoveX(cube, 1, 1));
    EXPECT_TRUE(log->Contains("A sequence takes no new steps once it has started playing"));
    // A refused step is logged and leaves the length as it was; nothing is thrown.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);

    Sequence other = Sequence::Create().Append(started);
    EXPECT_TRUE(log->Contains("A tween that has started playing cannot be added to a sequence"));
    EXPECT_FLOAT_EQ(other.Duration(), 0.0f);

    Tween step = TransformTween::LocalMoveZ(cube, 1, 1);
    Sequence third = Sequence::Create().Append(step);
    // The step already belongs to the third sequence, so this temporary one must not take it over.
    Sequence::Create().Append(step);
    EXPECT_TRUE(log->Contains("This tween is already part of a sequence"));
    step.Pause();
    EXPECT_TRUE(log->Contains(
        "This tween is part of a sequence, which runs it; control the sequence instead"));
    // The refused Pause had no effect on the step.
    EXPECT_TRUE(step.IsPlaying());

    third.Append(third);
    EXPECT_TRUE(log->Contains("A sequence cannot contain itself"));
}

}  // namespace
