/*
 * Checks that a hovering object swings about the position it had when the component was added,
 * sideways and up and down but not in depth. The tests place an object, step the engine through
 * fixed frames of a sixtieth of a second and compare the result with sines worked out from the
 * elapsed time. The last test covers a component that is added switched off.
 */
#include "ui/Hover.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        Engine::RunFrame(1.0 / 60);
    }
}

constexpr Vector3 kStart{2, 3, 4};

struct HoverCase {
    const char* name;
    int frames;
};

class HoverTest : public ::testing::TestWithParam<HoverCase> {};

// The position follows the two phases, which advance by their speeds and wrap at a full turn,
// so the motion is the same smooth curve however long it has run.
TEST_P(HoverTest, SwingsAboutTheStartPosition) {
    GameObject& object = GameObject::Create("Gem");
    object.transform().SetPosition(kStart);
    Hover& hover = object.AddComponent<Hover>();
    RunFrames(GetParam().frames);

    double seconds = GetParam().frames / 60.0;
    // After 400 frames, or 6.667 seconds, the vertical phase has wrapped once and reads 6.667 -
    // 6.283 = 0.384. After 90 frames the sideways phase reads 7.5 - 6.283 = 1.217.
    double v = std::fmod(1.0 * seconds, 2 * std::numbers::pi);
    double h = std::fmod(5.0 * seconds, 2 * std::numbers::pi);
    EXPECT_NEAR(hover.v, v, 1e-3);
    EXPECT_NEAR(hover.h, h, 1e-3);
    Vector3 position = object.transform().position();
    // The sines take the unwrapped time, so a jump in the motion at a wrap would show here.
    EXPECT_NEAR(position.x, kStart.x + 0.1 * std::sin(5.0 * seconds), 1e-3);
    EXPECT_NEAR(position.y, kStart.y + 0.25 * std::sin(1.0 * seconds), 1e-3);
    EXPECT_FLOAT_EQ(position.z, kStart.z);
    EXPECT_EQ(hover.startPos, kStart);
}

INSTANTIATE_TEST_SUITE_P(Frames, HoverTest,
                         ::testing::Values(HoverCase{"OneFrame", 1}, HoverCase{"HalfSecond", 30},
                                           HoverCase{"PastAFullSidewaysTurn", 90},
                                           HoverCase{"PastAFullVerticalTurn", 400}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HoverDisableTest, DisabledOnAwakeStaysStillUntilSwitchedOn) {
    GameObject& object = GameObject::Create("Gem");
    object.transform().SetPosition(kStart);
    Hover& hover = object.AddComponent<Hover>(true);
    EXPECT_FALSE(hover.enabled());
    RunFrames(10);
    EXPECT_EQ(object.transform().position(), kStart);

    hover.SetEnabled(true);
    RunFrames(1);
    // One frame is enough: the sideways offset is already 0.1 * sin(5 / 60), about 0.008.
    EXPECT_NE(object.transform().position(), kStart);
}

}  // namespace
