// The sky behind the game: it covers the view, drifts a little against the block's turn, and
// stays still with reduced motion.
#include "ui/SkyBackdrop.h"

#include <gtest/gtest.h>

#include "core/BlockRotation.h"
#include "core/GameBlockTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/gfx/Texture.h"
#include "platform/gfx/null/NullRenderer.h"
#include "ui/ComfortSettings.h"

namespace {

using blocktest::Frames;

// Yaw and pitch are in degrees. Drift is the expected shift of the sky, given as a share of the
// view.
struct DriftCase {
    const char* name;
    float yaw, pitch;
    Vector2 drift;
};

class SkyDrift : public ::testing::TestWithParam<DriftCase> {};

TEST_P(SkyDrift, IsASmallBoundedShareOfTheView) {
    const Vector2 drift = SkyBackdrop::DriftFor(GetParam().yaw, GetParam().pitch);
    EXPECT_NEAR(drift.x, GetParam().drift.x, 1e-5f);
    EXPECT_NEAR(drift.y, GetParam().drift.y, 1e-5f);
}

// A quarter turn gives the full drift and a whole turn gives none, so the shift does not build up
// as the block keeps turning. Yaw moves the sky the opposite way, while pitch moves it with its
// own sign.
constexpr float k = SkyBackdrop::kDrift;
INSTANTIATE_TEST_SUITE_P(Turns, SkyDrift,
                         ::testing::Values(DriftCase{"Unturned", 0, 0, {0, 0}},
                                           DriftCase{"QuarterYaw", 90, 0, {-k, 0}},
                                           DriftCase{"WholeTurn", 360, 0, {0, 0}},
                                           DriftCase{"PitchDown", 0, -90, {0, -k}}),
                         [](const auto& info) { return std::string(info.param.name); });

class SkyBackdropTest : public blocktest::BlockTest {
protected:
    void SetUp() override {
        // The base is set up first, so the renderer made current below replaces whichever one was
        // in use.
        BlockTest::SetUp();
        Renderer::SetCurrent(std::make_shared<NullRenderer>(Vector2{800, 600}, 96.0f));
        cataloguetest::Install({cataloguetest::MakeFamily("A", 16)});
        GameObject& cameraObject = GameObject::Create("Sky Camera");
        Camera& camera = cameraObject.AddComponent<Camera>();
        // The sky is a child of the camera, so its local scale is measured in the camera's own
        // space.
        GameObject& skyObject = GameObject::Create("Sky", &cameraObject.transform());
        SpriteRenderer& renderer = skyObject.AddComponent<SpriteRenderer>();
        auto sprite = Sprite::FromTexture(std::make_shared<Texture>(160, 90, "sky"));
        // One pixel per unit makes the picture 160 by 90 units, which is why the size checks
        // multiply the scale by those numbers.
        sprite->pixelsPerUnit = 1;
        renderer.sprite = sprite;
        renderer.sortingOrder = SpriteRenderer::kBackdropOrder;
        sky = &skyObject.AddComponent<SkyBackdrop>();
        sky->camera = &camera;
        sky->picture = &renderer;
        view = &camera;
    }
    // The test must have started its game first, because the rotation is looked up on that game's
    // block. Two frames follow so that the turn reaches the sky before the drift is read.
    void Turn(float yaw) {
        auto* rotation = game->gameBlock->gameObject().GetComponent<BlockRotation>();
        ASSERT_NE(rotation, nullptr);
        rotation->Rotate(yaw, 0);
        Frames(2);
    }
    SkyBackdrop* sky = nullptr;
    Camera* view = nullptr;
    std::shared_ptr<blocktest::ProbeGame> game;
};

TEST_F(SkyBackdropTest, CoversTheViewAndDriftsOnlyWhileTheBlockTurns) {
    game = Start(Mode(3));
    Frames(130);
    EXPECT_EQ(sky->drift(), Vector2(0, 0));
    // The picture is larger than the view at its distance, both ways.
    const float height =
        2 * SkyBackdrop::kDistance * std::tan(view->fieldOfView * 0.5f * 3.14159265f / 180);
    // A view's height at a distance is 2 * distance * tan(half the field of view), and its width
    // is that times the aspect. At 60 degrees the height would be about 1.155 times the distance.
    // The 0.01 allows for float rounding.
    const Vector3 scale = sky->transform().localScale();
    EXPECT_GE(scale.y * 90, height * SkyBackdrop::kCover - 0.01f);
    EXPECT_GE(scale.x * 160, height * view->aspect() * SkyBackdrop::kCover - 0.01f);

    Turn(30);
    const Vector2 turned = sky->drift();
    EXPECT_LT(turned.x, 0) << "against the turn";
    Frames(30);
    // The comparison is exact, so even a slow slide back towards the centre would fail.
    EXPECT_EQ(sky->drift(), turned) << "still while the block rests";

    // Reduced motion comes on while the sky is already off centre. The next turn must leave it
    // there, neither moving it further nor bringing it back.
    ComfortSettings::SetReducedMotion(true);
    Turn(30);
    EXPECT_EQ(sky->drift(), turned) << "reduced motion: the sky stays put";
}

}  // namespace
