/*
 * Checks how a camera maps between screen pixels and world space, and which camera counts as the
 * main one. Each mapping test first installs a null renderer of 200 x 100, which gives the camera
 * a screen size without a window, then sets the camera's public fields and compares the results
 * within 1e-4. Screen y grows downward while world y grows upward, so the expected values flip
 * sign between the two. The last test needs no screen: it follows the camera list as depth,
 * enabled state and active state change.
 */
#include "platform/gfx/Camera.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/null/NullRenderer.h"

namespace {

// The tolerance applies per component. Exact equality would fail on the rounding of the projection
// and rotation arithmetic.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

struct RayCase {
    const char* name;
    bool orthographic;
    Vector2 screen;
    Vector3 origin;
    Vector3 direction;  // before normalising
};

class CameraRayTest : public testing::TestWithParam<RayCase> {};

// A 200 x 100 screen; the camera at the origin looks along +z. Perspective: 90 degrees
// vertically, so the near plane at 1 spans y -1..1 and x -2..2. Orthographic: size 5, so the
// view spans y -5..5 and x -10..10.
TEST_P(CameraRayTest, CastsThroughTheScreenPoint) {
    const RayCase& c = GetParam();
    // The size must be known before a ray is cast: 200 / 100 gives the aspect ratio of 2 that
    // widens y -1..1 to x -2..2.
    Renderer::SetCurrent(std::make_shared<NullRenderer>(Vector2(200, 100)));
    auto& camera = GameObject::Create("Camera").AddComponent<Camera>();
    camera.orthographic = c.orthographic;
    camera.fieldOfView = 90;
    camera.orthographicSize = 5;
    camera.nearClipPlane = 1;
    camera.farClipPlane = 100;
    Ray ray = camera.ScreenPointToRay(c.screen);
    // The ray starts on the near plane, not at the camera, so with the plane at 1 the expected
    // origins have z = 1.
    ExpectNear(ray.origin, c.origin);
    ExpectNear(ray.direction, glm::normalize(c.direction));
}

// In OrthographicQuarter pixel x 50 is a quarter across, -10 + 0.25 * 20 = -5, and pixel y 75 is
// three quarters down, 5 - 0.75 * 10 = -2.5. Orthographic rays keep the direction (0, 0, 1)
// wherever they start; perspective rays point from the camera through their origin.
INSTANTIATE_TEST_SUITE_P(
    Screen, CameraRayTest,
    testing::Values(RayCase{"PerspectiveCentre", false, {100, 50}, {0, 0, 1}, {0, 0, 1}},
                    RayCase{"PerspectiveTopLeft", false, {0, 0}, {-2, 1, 1}, {-2, 1, 1}},
                    RayCase{"PerspectiveTopRight", false, {200, 0}, {2, 1, 1}, {2, 1, 1}},
                    RayCase{"PerspectiveBottomLeft", false, {0, 100}, {-2, -1, 1}, {-2, -1, 1}},
                    RayCase{"PerspectiveBottomRight", false, {200, 100}, {2, -1, 1}, {2, -1, 1}},
                    RayCase{"OrthographicCentre", true, {100, 50}, {0, 0, 1}, {0, 0, 1}},
                    RayCase{"OrthographicTopLeft", true, {0, 0}, {-10, 5, 1}, {0, 0, 1}},
                    RayCase{"OrthographicBottomRight", true, {200, 100}, {10, -5, 1}, {0, 0, 1}},
                    RayCase{"OrthographicQuarter", true, {50, 75}, {-5, -2.5f, 1}, {0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CameraTest, FollowsItsObjectsPose) {
    Renderer::SetCurrent(std::make_shared<NullRenderer>(Vector2(200, 100)));
    GameObject& object = GameObject::Create("Camera");
    auto& camera = object.AddComponent<Camera>();
    camera.nearClipPlane = 1;
    object.transform().SetPosition({3, 4, 5});
    // Turned a quarter about y, the camera looks along +x.
    object.transform().SetEulerAngles({0, 90, 0});
    // The field of view can stay at its default because the centre pixel looks straight ahead at
    // any angle. The origin is the position moved by the near distance of 1 along +x: 3 + 1 = 4.
    Ray ray = camera.ScreenPointToRay({100, 50});
    ExpectNear(ray.origin, {4, 4, 5});
    ExpectNear(ray.direction, {1, 0, 0});
}

struct PointCase {
    const char* name;
    bool orthographic;
    Vector3 world;
    Vector3 screen;  // x, y in pixels, z the distance in front
};

class CameraPointTest : public testing::TestWithParam<PointCase> {};

TEST_P(CameraPointTest, MapsWorldToScreenAndBack) {
    const PointCase& c = GetParam();
    Renderer::SetCurrent(std::make_shared<NullRenderer>(Vector2(200, 100)));
    auto& camera = GameObject::Create("Camera").AddComponent<Camera>();
    camera.orthographic = c.orthographic;
    camera.fieldOfView = 90;
    camera.orthographicSize = 5;
    // The clip planes are left at their defaults, since z is measured from the camera and not from
    // the near plane. Both directions are checked with the same pair of values.
    ExpectNear(camera.WorldToScreenPoint(c.world), c.screen);
    ExpectNear(camera.ScreenToWorldPoint(c.screen), c.world);
}

// PerspectiveUpperRight works out as follows: x 4 is half of the 8 to the right edge, so 100 + 50
// = 150, and y 2 is half of the 4 to the top, so 50 - 25 = 25.
INSTANTIATE_TEST_SUITE_P(
    Points, CameraPointTest,
    testing::Values(PointCase{"PerspectiveAhead", false, {0, 0, 10}, {100, 50, 10}},
                    // At distance 4 the view spans y -4..4 and x -8..8.
                    PointCase{"PerspectiveUpperRight", false, {4, 2, 4}, {150, 25, 4}},
                    PointCase{"PerspectiveCorner", false, {-8, -4, 4}, {0, 100, 4}},
                    PointCase{"OrthographicCorner", true, {10, 5, 7}, {200, 0, 7}},
                    PointCase{"OrthographicInside", true, {-5, 2.5f, 2}, {50, 25, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CameraTest, MainIsTheEnabledCameraWithTheLowestDepth) {
    // This holds only if no enabled camera is left over from an earlier test.
    EXPECT_EQ(Camera::main(), nullptr);
    auto& back = GameObject::Create("Back").AddComponent<Camera>();
    auto& front = GameObject::Create("Front").AddComponent<Camera>();
    back.depth = 1;
    front.depth = 0;
    EXPECT_EQ(Camera::main(), &front);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{&front, &back}));
    // Disabling the component and deactivating its object both take a camera out of the choice;
    // with neither left the result is null.
    front.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &back);
    back.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
