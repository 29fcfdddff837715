// Loops: restart, yoyo and incremental, finite and endless, checked frame by frame.
#include <gtest/gtest.h>

#include <string>

#include "platform/tween/Tween.h"
#include "platform/tween/TweenTestSupport.h"

using tweentest::kNear;
using tweentest::RunFrames;

namespace {

// Runs a float tween from 0 to 1 over half a second, 30 frames a loop, and checks what looping
// does to its value, its loop count and its end. Rows of a table feed one parameterised test,
// which steps the engine by a row's frame count and compares the state it finds. Two further tests
// use tweens of their own for what the table leaves out: the shape of the ease on the way back,
// and completing a tween that has no last loop.
struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    int frames;  // at 60 frames a second; one loop (0 to 1, Linear) lasts 30
    float expected;
    bool activeAfter;
    int completedLoops;
};

class TweenLoops : public ::testing::TestWithParam<LoopCase> {};

TEST_P(TweenLoops, ValueAfterFrames) {
    const LoopCase& c = GetParam();
    float value = 0;
    int completed = 0;
    // Auto-kill is off so that a finished tween outlives its last frame and can still be asked for
    // its completed loops below.
    Tween tween = Tween::To([&] { return value; }, [&](float v) { value = v; }, 1, 0.5f)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .SetAutoKill(false)
                      .OnComplete([&] { ++completed; });
    RunFrames(c.frames);
    EXPECT_NEAR(value, c.expected, kNear);
    EXPECT_EQ(tween.IsPlaying(), c.activeAfter);
    EXPECT_EQ(tween.CompletedLoops(), c.completedLoops);
    // Completion belongs to the whole run, not to a loop: the row with three loops still expects
    // one call, and the endless row expects none after twenty loops.
    EXPECT_EQ(completed, c.activeAfter ? 0 : 1);
    if (!c.activeAfter) {
        EXPECT_EQ(value, c.expected);  // a finished tween sits exactly on its final value
    }
}

// A loop boundary already counts as the next loop: at frame 30, Restart shows 0 again while Yoyo
// stands at its turn, 1. The endless row of 615 frames is 20 loops and 15 frames, and the loop
// after an even number runs forwards, giving 0.5. Incremental adds the change of each finished
// loop, so frame 45 gives 1 + 0.5.
INSTANTIATE_TEST_SUITE_P(
    Table, TweenLoops,
    ::testing::Values(LoopCase{"RestartHalfFirstLoop", 2, LoopType::Restart, 15, 0.5f, true, 0},
                      LoopCase{"RestartJumpsBack", 2, LoopType::Restart, 30, 0.0f, true, 1},
                      LoopCase{"RestartSecondLoop", 2, LoopType::Restart, 45, 0.5f, true, 1},
                      LoopCase{"RestartEndsOnTheEnd", 2, LoopType::Restart, 60, 1.0f, false, 2},
                      LoopCase{"YoyoTurnsAtTheEnd", 2, LoopType::Yoyo, 30, 1.0f, true, 1},
                      LoopCase{"YoyoComesBack", 2, LoopType::Yoyo, 45, 0.5f, true, 1},
                      LoopCase{"YoyoTwiceEndsOnTheStart", 2, LoopType::Yoyo, 60, 0.0f, false, 2},
                      LoopCase{"YoyoThriceEndsOnTheEnd", 3, LoopType::Yoyo, 90, 1.0f, false, 3},
                      LoopCase{"YoyoEndlessThirdLoop", -1, LoopType::Yoyo, 75, 0.5f, true, 2},
                      LoopCase{"YoyoEndlessKeepsGoing", -1, LoopType::Yoyo, 615, 0.5f, true, 20},
                      LoopCase{"IncrementalCarriesOn", 2, LoopType::Incremental, 45, 1.5f, true, 1},
                      LoopCase{"IncrementalEndsOnTwiceTheChange", 2, LoopType::Incremental, 60,
                               2.0f, false, 2},
                      LoopCase{"ZeroLoopsPlaysOnce", 0, LoopType::Restart, 30, 1.0f, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TweenLoopTest, YoyoPlaysTheEaseBackwardsOnTheWayBack) {
    float value = 0;
    Tween::To([&] { return value; }, [&](float v) { value = v; }, 1, 0.5f)
        .SetEase(Ease::InQuad)
        .SetLoops(2, LoopType::Yoyo);
    RunFrames(6);  // a fifth of the way out
    EXPECT_NEAR(value, 0.04f, kNear);
    // That makes 54 frames, 24 into the second loop, so 0.2 of the way remains and InQuad gives
    // 0.2 * 0.2 = 0.04. Easing the return as a fresh run would give 1 - 0.8 * 0.8 = 0.36 instead.
    RunFrames(48);  // a fifth of the way from the start, coming back
    EXPECT_NEAR(value, 0.04f, kNear);
}

TEST(TweenLoopTest, CompletingAnEndlessTweenEndsItsCurrentLoop) {
    float value = 0;
    int completed = 0;
    Tween endless = Tween::To([&] { return value; }, [&](float v) { value = v; }, 1, 0.5f)
                        .SetEase(Ease::Linear)
                        .SetLoops(-1)
                        .OnComplete([&] { ++completed; });
    RunFrames(40);  // a third into the second loop
    // With no final loop to jump to, completing takes the end value of the loop in progress, fires
    // the callback once and, as auto-kill was left alone, ends the tween.
    endless.Complete();
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(endless.IsActive());
}

}  // namespace
