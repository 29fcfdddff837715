// Ending tweens: Kill, Kill with completion, kill by target, destroyed targets and stale handles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTween.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTestSupport.h"

using tweentest::kNear;
using tweentest::RunFrames;

namespace {

/// Records the call-backs of the tweens under test, in order.
class TweenKillTest : public ::testing::Test {
protected:
    // Logs the end of a tween under the given name, so a test can tell completion from a kill and
    // check their order. Some tests drop the returned handle, and the tween runs on without it.
    Tween Watch(Tween tween, const std::string& name) {
        return tween.OnComplete([this, name] { calls.push_back(name + ".complete"); })
            .OnKill([this, name] { calls.push_back(name + ".kill"); });
    }

    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B");
    std::vector<std::string> calls;
};

TEST_F(TweenKillTest, KillStopsWhereItIsAndCallsOnlyOnKill) {
    Tween move = Watch(TransformTween::LocalMoveX(a.transform(), 1, 1).SetEase(Ease::Linear), "m");
    RunFrames(30);
    // Half of the 60 frames that the move needs have passed, so x must stay at 0.5 during the 30
    // frames that follow.
    move.Kill();
    RunFrames(30);
    EXPECT_NEAR(a.transform().localPosition().x, 0.5f, kNear);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(calls, std::vector<std::string>{"m.kill"});
    move.Kill();  // a second kill of the same handle does nothing
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(TweenKillTest, KillWithCompletionJumpsToTheEndFirst) {
    Tween move = Watch(TransformTween::LocalMoveX(a.transform(), 1, 1), "m");
    RunFrames(3);
    // Only 3 of 60 frames have run, so the end value can come only from the jump that the argument
    // asks for.
    move.Kill(true);
    EXPECT_EQ(a.transform().localPosition().x, 1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"m.complete", "m.kill"}));
}

TEST_F(TweenKillTest, CompletionKillsUnlessAskedToStay) {
    Tween kept = Watch(TransformTween::LocalMoveX(a.transform(), 1, 0.5f), "kept");
    kept.SetAutoKill(false);
    Watch(TransformTween::LocalMoveX(b.transform(), 1, 0.5f), "gone");
    RunFrames(30);
    // Both tweens last 0.5 s and end in the same frame, where they are handled in the order they
    // were started. The kept one logs no kill, because completing did not end it.
    EXPECT_EQ(calls, (std::vector<std::string>{"kept.complete", "gone.complete", "gone.kill"}));
    EXPECT_TRUE(kept.IsActive());
    EXPECT_TRUE(kept.IsComplete());
    kept.Restart();
    RunFrames(15);
    // Restart began the move again, and 15 of its 30 frames leave it short of the end.
    EXPECT_LT(a.transform().localPosition().x, 1.0f);
    EXPECT_TRUE(kept.IsPlaying());
}

TEST_F(TweenKillTest, KillByTargetEndsOnlyThatObjectsTweens) {
    Transform& at = a.transform();
    float value = 0;
    Watch(TransformTween::LocalMove(at, {1, 1, 1}, 1), "move");
    Watch(TransformTween::Scale(at, 2.0f, 1), "scale");
    // This tween drives a plain variable through a getter and a setter; SetTarget is what ties it
    // to the object, so that a kill by target finds it.
    Watch(Tween::To([&] { return value; }, [&](float v) { value = v; }, 1, 1).SetTarget(at),
          "value");
    Tween other = Watch(TransformTween::LocalMove(b.transform(), {1, 1, 1}, 1), "other");
    RunFrames(1);

    EXPECT_EQ(Tween::Kill(a), 3);  // the object finds its transform's tweens
    EXPECT_EQ(calls, (std::vector<std::string>{"move.kill", "scale.kill", "value.kill"}));
    EXPECT_TRUE(other.IsPlaying());
    EXPECT_EQ(Tween::Kill(a), 0);

    // A transform serves as the target just as its object does, and the second argument makes the
    // tween jump to its end first.
    EXPECT_EQ(Tween::Kill(b.transform(), true), 1);
    EXPECT_EQ(b.transform().localPosition(), Vector3(1, 1, 1));
}

TEST_F(TweenKillTest, ATweenStartedByAKilledOnesCallBackOutlivesTheKillByTarget) {
    Tween fadeOut;
    // This call-back runs inside the kill by target below and starts a tween on the very object
    // being cleared. The new tween must neither be ended by that kill nor be counted in its
    // result.
    TransformTween::LocalMoveX(a.transform(), 1, 1).OnKill([&] {
        fadeOut = TransformTween::Scale(a.transform(), 0.0f, 0.5f);
    });
    TransformTween::LocalMoveY(a.transform(), 1, 1);
    EXPECT_EQ(Tween::Kill(a), 2);
    EXPECT_TRUE(fadeOut.IsActive());
    RunFrames(30);
    EXPECT_EQ(a.transform().localScale(), Vector3(0, 0, 0));
}

TEST_F(TweenKillTest, DestroyedTargetEndsItsTweensWithoutCallBacks) {
    Tween move = Watch(TransformTween::LocalMoveX(a.transform(), 1, 1), "m");
    Tween paused = Watch(TransformTween::Scale(a.transform(), 2.0f, 1), "p");
    // A paused tween does not advance, yet it must end with its object just like the running one.
    paused.Pause();
    RunFrames(2);
    Destroy(a);
    RunFrames(1);  // the object is freed at the end of this frame
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(paused.IsActive());
    RunFrames(60);
    // Neither completion nor kill is reported when the target goes away, so clean-up that must
    // happen in that case cannot rest on OnKill.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenKillTest, AStaleHandleNeverReachesTheTweenThatReusedItsSlot) {
    Tween first = TransformTween::LocalMoveX(a.transform(), 1, 1);
    first.Kill();
    RunFrames(1);  // the slot goes back to the pool
    Tween second = TransformTween::LocalMoveX(b.transform(), 1, 0.5f).SetEase(Ease::Linear);
    // Each of these calls would show below if it reached the second tween: paused or killed it
    // would not arrive at 1, and with endless loops it would still be active after its 30 frames.
    first.Pause();
    first.Kill();
    first.SetLoops(-1);
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(first == second);
    RunFrames(30);
    EXPECT_EQ(b.transform().localPosition().x, 1.0f);
    EXPECT_FALSE(second.IsActive());
}

TEST_F(TweenKillTest, ATweenMayKillItselfOrOthersFromItsCallBacks) {
    Tween other = Watch(TransformTween::LocalMoveY(b.transform(), 1, 1), "other");
    Tween self;
    int updates = 0;
    self = TransformTween::LocalMoveX(a.transform(), 1, 1).OnUpdate([&] {
        // Five frames run but the count must stop at 3, so the kill takes effect at once although
        // it comes from inside the tween's own update.
        if (++updates == 3) {
            self.Kill();
            other.Kill();
            TransformTween::LocalMoveZ(a.transform(), 1, 0.5f);  // and start a new one
        }
    });
    RunFrames(5);
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(self.IsActive());
    // The tween that killed itself was not passed to Watch, so only the other one leaves an entry.
    EXPECT_EQ(calls, std::vector<std::string>{"other.kill"});
    RunFrames(30);
    // The tween started inside the call-back needs 30 frames and has had the last two of the first
    // run as well.
    EXPECT_EQ(a.transform().localPosition().z, 1.0f);
}

TEST_F(TweenKillTest, KillAllEndsEveryTween) {
    Watch(TransformTween::LocalMoveX(a.transform(), 1, 1), "a");
    Watch(TransformTween::LocalMoveX(b.transform(), 1, 1), "b");
    EXPECT_EQ(Tween::KillAll(), 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.kill", "b.kill"}));
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

// Kills reorder the pool's record of live tweens; a kill by target must still find every tween
// of the target, those nested in a sequence included, and leave every other target's alone.
TEST_F(TweenKillTest, KillByTargetFindsEveryTweenOfItAmongManyAfterOtherKills) {
    std::vector<Tween> others;
    int aTweens = 0;
    for (int i = 0; i < 30; ++i) {
        GameObject& other = GameObject::Create("Other " + std::to_string(i));
        others.push_back(TransformTween::LocalMoveX(other.transform(), 1, 1));
        // Ten tweens on the shared object, at 0, 3, 6 and so on up to 27, are mixed in among the
        // 30 others, so the kills below disturb the order around them.
        if (i % 3 == 0) {
            TransformTween::Scale(a.transform(), 2.0f, 1);
            ++aTweens;
        }
    }
    // Ends the 15 others with even numbers and leaves the 15 with odd ones.
    for (size_t i = 0; i < others.size(); i += 2) {
        others[i].Kill();
    }
    Tween nestedA = TransformTween::LocalMoveY(a.transform(), 1, 1).SetEase(Ease::Linear);
    Tween nestedB = TransformTween::LocalMoveY(b.transform(), 1, 1).SetEase(Ease::Linear);
    Sequence sequence = Sequence::Create().Append(nestedA).Join(nestedB);
    Tween topA = TransformTween::LocalMoveZ(a.transform(), 1, 1);
    RunFrames(1);
    const int before = Tween::ActiveCount();

    // The ten scale tweens, the nested step and the single move make 12. The sequence is not
    // counted: it lives on with its other step, although one of its steps has this target.
    EXPECT_EQ(Tween::Kill(a), aTweens + 2);
    // Nested steps count as active tweens too, so the number falls by the full 12.
    EXPECT_EQ(Tween::ActiveCount(), before - (aTweens + 2));
    EXPECT_FALSE(nestedA.IsActive());
    EXPECT_FALSE(topA.IsActive());
    EXPECT_TRUE(nestedB.IsActive());
    EXPECT_TRUE(sequence.IsPlaying());
    for (size_t i = 1; i < others.size(); i += 2) {
        EXPECT_TRUE(others[i].IsPlaying()) << i;
    }
    EXPECT_EQ(Tween::Kill(a), 0);

    float aY = a.transform().localPosition().y;
    RunFrames(10);
    EXPECT_EQ(a.transform().localPosition().y, aY);  // the nested step no longer runs
    EXPECT_GT(b.transform().localPosition().y, 0.0f);

    // Fifteen others and the sequence make 16. The step still nested in the sequence ends with it
    // and is not counted on its own.
    EXPECT_EQ(Tween::KillAll(), static_cast<int>(others.size() / 2) + 1);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

}  // namespace
