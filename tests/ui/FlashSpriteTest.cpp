#include "ui/FlashSprite.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/gfx/SpriteRenderer.h"
#include "ui/ComfortSettings.h"

namespace {

using Brisko::MiniGame::FlashSprite;

constexpr Color kShipColour{0.2f, 0.8f, 1.0f, 1};
constexpr Color kRed{1, 0, 0, 1};

void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        Engine::RunFrame(1.0 / 60);
    }
}

class FlashSpriteTest : public ::testing::Test {
protected:
    FlashSpriteTest() {
        GameObject& object = GameObject::Create("Ship");
        renderer = &object.AddComponent<SpriteRenderer>();
        renderer->color = kShipColour;
        flash = &object.AddComponent<FlashSprite>();
        flash->repeats = 2;
    }
    SpriteRenderer* renderer = nullptr;
    FlashSprite* flash = nullptr;
};

TEST_F(FlashSpriteTest, SwitchesItselfOffAndKeepsTheRenderersColour) {
    EXPECT_FALSE(flash->enabled());
    EXPECT_EQ(flash->defaultColour, kShipColour);
    EXPECT_EQ(flash->spriteRenderer.Get(), renderer);
}

// Half a second (30 frames) in each colour, `repeats` times, ending on the ship's own colour.
TEST_F(FlashSpriteTest, BlinksRepeatsTimesEveryInterval) {
    flash->Flash();
    EXPECT_TRUE(flash->isFlashing());
    const struct {
        int frame;
        Color colour;
    } timeline[] = {{0, kRed}, {15, kRed}, {45, kShipColour}, {75, kRed}, {105, kShipColour}};
    int now = 0;
    for (const auto& step : timeline) {
        RunFrames(step.frame - now);
        now = step.frame;
        EXPECT_EQ(renderer->color, step.colour) << "frame " << step.frame;
    }
    RunFrames(125 - now);
    EXPECT_FALSE(flash->isFlashing());
    EXPECT_EQ(renderer->color, kShipColour);
}

// With reduced motion the sprite does not blink: one softer tint, held as long as the blinks
// would take, then its own colour.
TEST_F(FlashSpriteTest, ReducedMotionTintsOnceInsteadOfBlinking) {
    ComfortSettings::SetReducedMotion(true);
    flash->Flash();
    const Color tint = Lerp(kShipColour, kRed, 0.5f);
    int now = 0;
    for (int frame : {0, 45, 75, 110}) {
        RunFrames(frame - now);
        now = frame;
        EXPECT_EQ(renderer->color, tint) << "frame " << frame;
    }
    RunFrames(125 - now);
    EXPECT_FALSE(flash->isFlashing());
    EXPECT_EQ(renderer->color, kShipColour);
    ComfortSettings::SetReducedMotion(false);
}

TEST_F(FlashSpriteTest, AFlashDuringAFlashStartsTheCountAgain) {
    flash->Flash();
    RunFrames(45);  // into the first rest
    ASSERT_EQ(renderer->color, kShipColour);
    flash->Flash();
    EXPECT_EQ(renderer->color, kRed);
    // Two full blinks from now: still flashing after 1.9 s, done by 2.1 s.
    RunFrames(114);
    EXPECT_TRUE(flash->isFlashing());
    RunFrames(12);
    EXPECT_FALSE(flash->isFlashing());
    EXPECT_EQ(renderer->color, kShipColour);
}

TEST_F(FlashSpriteTest, DestroyingTheSpriteMidFlashEndsTheFlash) {
    Ref<FlashSprite> kept = flash;
    flash->Flash();
    RunFrames(10);
    Destroy(renderer);
    RunFrames(1);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->spriteRenderer);
    // The blink in progress ends at its next step instead of colouring a freed sprite.
    RunFrames(30);
    EXPECT_FALSE(kept->isFlashing());
    // With no sprite left a new flash has nothing to blink and ends at once.
    kept->Flash();
    EXPECT_FALSE(kept->isFlashing());
}

TEST_F(FlashSpriteTest, DestroyingTheShipMidFlashLeavesOtherFlashesRunning) {
    GameObject& other = GameObject::Create("Other");
    SpriteRenderer& otherRenderer = other.AddComponent<SpriteRenderer>();
    otherRenderer.color = kShipColour;
    FlashSprite& otherFlash = other.AddComponent<FlashSprite>();
    otherFlash.repeats = 2;
    Ref<FlashSprite> kept = flash;
    flash->Flash();
    otherFlash.Flash();
    RunFrames(10);
    Destroy(renderer->gameObject());
    RunFrames(1);
    EXPECT_FALSE(kept);
    // The shared host goes on with the other ship's blinks on their own timeline.
    RunFrames(34);  // frame 45: the first rest
    EXPECT_EQ(otherRenderer.color, kShipColour);
    RunFrames(30);  // frame 75: the second blink
    EXPECT_EQ(otherRenderer.color, kRed);
    EXPECT_TRUE(otherFlash.isFlashing());
    RunFrames(50);
    EXPECT_FALSE(otherFlash.isFlashing());
}

}  // namespace
