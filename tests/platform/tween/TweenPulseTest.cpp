// Paused tweens played and rewound (a selected cube's pulse) and punch-scale springs.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/tween/TransformTween.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTestSupport.h"

using tweentest::kNear;
using tweentest::RunFrames;

namespace {

// Checks tweens that return to where they began: a paused endless pulse that is played and
// rewound, a scale that is paused part-way, and punches that swing about a rest scale and settle
// on it. The tests act on a transform's local scale, step whole frames and read the scale back.
// Values part-way are compared with a tolerance, while rest and end scales must match exactly,
// since a small error left by each run would add up over repeated ones.
class TweenPulseTest : public ::testing::Test {
protected:
    // Google Test builds a new fixture for each test, so each gets its own cube. Tests that set no
    // scale count on it starting at 1.
    Transform& cube = GameObject::Create("Cube").transform();
};

TEST_F(TweenPulseTest, APausedPulsePlaysFromTheScaleItHasWhenPlayedAndRewindsToIt) {
    cube.SetLocalScale({0, 0, 0});  // made while the block is still flying in
    Tween pulse = TransformTween::Scale(cube, 1.25f, 0.5f)
                      .SetEase(Ease::Linear)
                      .SetLoops(-1, LoopType::Yoyo)
                      .SetAutoPlay(false);
    RunFrames(20);
    EXPECT_EQ(cube.localScale(), Vector3(0, 0, 0));
    EXPECT_FALSE(pulse.IsPlaying());
    // The start scale must be read at the first play, not at creation. A pulse starting from the
    // old 0 would show 0.625 after 15 frames instead of the 1.125 expected below.
    cube.SetLocalScale({1, 1, 1});  // flown in

    pulse.Play();
    RunFrames(15);
    EXPECT_NEAR(cube.localScale().x, 1.125f, kNear);
    RunFrames(30);  // out to 1.25 and half way back
    EXPECT_NEAR(cube.localScale().y, 1.125f, kNear);
    EXPECT_TRUE(pulse.IsPlaying());

    // Rewinding restores the captured start scale at once, without a frame in between, and leaves
    // the tween paused but alive so the same handle can be played again.
    pulse.Rewind();
    EXPECT_EQ(cube.localScale(), Vector3(1, 1, 1));
    EXPECT_FALSE(pulse.IsPlaying());
    EXPECT_TRUE(pulse.IsActive());
    EXPECT_EQ(pulse.Elapsed(), 0.0f);
    RunFrames(20);
    EXPECT_EQ(cube.localScale(), Vector3(1, 1, 1));

    pulse.Play();  // selected again: from the beginning
    RunFrames(15);
    EXPECT_NEAR(cube.localScale().z, 1.125f, kNear);
}

TEST_F(TweenPulseTest, PausePlaysOnFromWhereItStopped) {
    Tween grow = TransformTween::Scale(cube, 2.0f, 1).SetEase(Ease::Linear);
    RunFrames(30);
    // The 30 paused frames must not count towards the duration: 30 frames before and 30 after make
    // up the full second, and the scale holds at 1.5 between them.
    grow.Pause();
    RunFrames(30);
    EXPECT_NEAR(cube.localScale().x, 1.5f, kNear);
    grow.Play();
    RunFrames(30);
    EXPECT_EQ(cube.localScale(), Vector3(2, 2, 2));
}

struct PunchCase {
    const char* name;
    int frames;  // 2 vibrations over 0.5 s: a turn every 6 frames
    float expected;
};

class PunchScale : public ::testing::TestWithParam<PunchCase> {};

TEST_P(PunchScale, SwingsAboutTheStartScale) {
    Transform& t = GameObject::Create("Text").transform();
    TransformTween::PunchScale(t, {0.5f, 0.5f, 0.5f}, 0.5f, 2, 0.5f);
    RunFrames(GetParam().frames);
    EXPECT_NEAR(t.localScale().x, GetParam().expected, kNear);
}

// The swings shrink by a quarter of the punch at each turn: 0.5, 0.375, 0.25, 0.125, then 0.
// Swings below the start are also multiplied by the elasticity of 0.5, so frame 12 gives 1 -
// 0.1875 = 0.8125 and frame 24 gives 1 - 0.0625 = 0.9375.
INSTANTIATE_TEST_SUITE_P(Table, PunchScale,
                         ::testing::Values(PunchCase{"OutByThePunch", 6, 1.5f},
                                           PunchCase{"BackPastTheStartByElasticity", 12, 0.8125f},
                                           PunchCase{"OutAgainSmaller", 18, 1.25f},
                                           PunchCase{"BackAgainSmaller", 24, 0.9375f},
                                           PunchCase{"HomeAtTheEnd", 30, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenPulseTest, PunchEndsExactlyOnTheStartScale) {
    // Uneven values such as 0.3 and 0.7 would expose rounding if the end were computed as start
    // plus offset and not set to the stored scale.
    cube.SetLocalScale({2, 0.3f, 0.7f});
    Tween punch = TransformTween::PunchScale(cube, {1.2f, 1.2f, 1.2f}, 0.5f, 5, 0.2f);
    RunFrames(29);
    EXPECT_NE(cube.localScale(), Vector3(2, 0.3f, 0.7f));
    RunFrames(1);
    EXPECT_EQ(cube.localScale(), Vector3(2, 0.3f, 0.7f));
    EXPECT_FALSE(punch.IsActive());
}

TEST_F(TweenPulseTest, APunchOverARunningPunchStillReturnsToTheRestScale) {
    Tween first = TransformTween::PunchScale(cube, {0.5f, 0.5f, 0.5f}, 0.5f, 2, 0.5f);
    RunFrames(6);  // at its peak
    // The cube stands at 1.5 here. A second punch that took this as its rest scale would leave the
    // cube enlarged for good, so the first must give way and its rest scale of 1 be kept.
    TransformTween::PunchScale(cube, {0.5f, 0.5f, 0.5f}, 0.5f, 2, 0.5f);
    RunFrames(1);
    EXPECT_FALSE(first.IsActive());
    RunFrames(29);
    EXPECT_EQ(cube.localScale(), Vector3(1, 1, 1));
}

}  // namespace
