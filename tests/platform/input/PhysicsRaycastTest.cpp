// Picking: the nearest enabled box collider on an active object that the ray enters.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/BoxCollider.h"
#include "platform/input/Physics.h"

namespace {

// What is done to the "Near" cube before the ray is cast; "Far" is left alone, so it can take over
// the hit.
enum class Change { None, DisableNear, DeactivateNear };

struct RayCase {
    const char* name;
    Ray ray;
    float maxDistance;
    Change change;
    const char* expectedHit;  // null: no hit
    // This and the two fields below are compared only when a hit is expected.
    float distance;
    Vector3 point;
    Vector3 normal;
};

// No limit on the distance.
constexpr float kFar = std::numeric_limits<float>::infinity();

// Two unit cubes overlapping in depth: "Near" at z = 0 (faces at -0.5 and 0.5) and "Far" at
// z = 0.5 (faces at 0 and 1).
const RayCase kRayCases[] = {
    {"FromTheFrontTheNearerCube",
     {{0, 0, -10}, {0, 0, 1}},
     kFar,
     Change::None,
     "Near",
     9.5f,
     {0, 0, -0.5f},
     {0, 0, -1}},
    {"FromBehindTheOtherCube",
     {{0, 0, 10}, {0, 0, -1}},
     kFar,
     Change::None,
     "Far",
     9,
     {0, 0, 1},
     {0, 0, 1}},
    {"DirectionNeedNotBeUnitLength",
     {{0, 0, -10}, {0, 0, 5}},
     kFar,
     Change::None,
     "Near",
     9.5f,
     {0, 0, -0.5f},
     {0, 0, -1}},
    {"SlantedRay",
     {{-10, 0, -0.25f}, {1, 0, 0}},
     kFar,
     Change::None,
     "Near",
     9.5f,
     {-0.5f, -0, -0.25f},
     {-1, 0, 0}},
    {"PassingBeside", {{5, 0, -10}, {0, 0, 1}}, kFar, Change::None, nullptr, 0, {}, {}},
    {"PointingAway", {{0, 0, -10}, {0, 0, -1}}, kFar, Change::None, nullptr, 0, {}, {}},
    {"DisabledColliderIsSkipped",
     {{0, 0, -10}, {0, 0, 1}},
     kFar,
     Change::DisableNear,
     "Far",
     10,
     {0, 0, 0},
     {0, 0, -1}},
    {"InactiveObjectIsSkipped",
     {{0, 0, -10}, {0, 0, 1}},
     kFar,
     Change::DeactivateNear,
     "Far",
     10,
     {0, 0, 0},
     {0, 0, -1}},
    {"BeyondTheMaximumDistance", {{0, 0, -10}, {0, 0, 1}}, 9, Change::None, nullptr, 0, {}, {}},
    {"StartingInsideHitsOnlyTheOther",
     {{0, 0, -0.25f}, {0, 0, -1}},
     kFar,
     Change::None,
     nullptr,
     0,
     {},
     {}},
    {"ZeroDirectionHitsNothing", {{0, 0, -10}, {0, 0, 0}}, kFar, Change::None, nullptr, 0, {}, {}},
};

class PhysicsRaycastTest : public ::testing::TestWithParam<RayCase> {};

TEST_P(PhysicsRaycastTest, HitsTheNearestEnabledCollider) {
    const RayCase& c = GetParam();
    GameObject& nearCube = GameObject::Create("Near");
    // Size and centre keep their defaults, which give the unit cube around the object that the
    // cases count on.
    BoxCollider& nearCollider = nearCube.AddComponent<BoxCollider>();
    GameObject& farCube = GameObject::Create("Far");
    // Moves the cube to span z from 0 to 1, so that it overlaps the back half of the first one.
    farCube.transform().SetPosition({0, 0, 0.5f});
    farCube.AddComponent<BoxCollider>();
    if (c.change == Change::DisableNear) {
        nearCollider.SetEnabled(false);
    } else if (c.change == Change::DeactivateNear) {
        nearCube.SetActive(false);
    }

    RaycastHit hit;
    bool found = Physics::Raycast(c.ray, hit, c.maxDistance);

    // Ends the test when the outcome is wrong, so `hit` is read only after a hit and the name
    // compared is never null.
    ASSERT_EQ(found, c.expectedHit != nullptr);
    if (found) {
        EXPECT_EQ(hit.collider->name(), c.expectedHit);
        EXPECT_FLOAT_EQ(hit.distance, c.distance);
        EXPECT_EQ(hit.point, c.point);
        EXPECT_EQ(hit.normal, c.normal);
    }
}

// From z = -10 to the face at -0.5 is 9.5, and a direction of length 5 gives the same 9.5, so
// distances are in world units. A maximum of 9 therefore misses. A ray starting at z = -0.25 is
// inside "Near" and points away from "Far": a box that contains the start is not hit.
INSTANTIATE_TEST_SUITE_P(Rays, PhysicsRaycastTest, ::testing::ValuesIn(kRayCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The plank is 4 long and turned to lie along z, so it spans -2 to 2 there and -0.5 to 0.5 along
// x. Rays from -10 thus travel 8 along z and 9.5 along x; without the rotation the two would be
// swapped.
TEST(PhysicsBoxTest, TheBoxFollowsItsObjectsRotationScaleAndCentre) {
    GameObject& plank = GameObject::Create("Plank");
    plank.transform().SetLocalScale({4, 1, 1});
    plank.transform().SetLocalEulerAngles({0, 90, 0});  // its long axis now lies along world z
    plank.AddComponent<BoxCollider>();
    GameObject& offset = GameObject::Create("Offset");
    offset.transform().SetPosition({20, 0, 0});
    BoxCollider& shifted = offset.AddComponent<BoxCollider>();
    // The centre is an offset from the object. The box spans z from 1.5 to 2.5, so a ray from -10
    // travels 11.5.
    shifted.center = {0, 0, 2};
    shifted.size = {1, 1, -1};  // a negative size counts as positive

    RaycastHit alongX;
    RaycastHit alongZ;
    RaycastHit shiftedHit;
    ASSERT_TRUE(Physics::Raycast({{-10, 0, 0}, {1, 0, 0}}, alongX));
    ASSERT_TRUE(Physics::Raycast({{0, 0, -10}, {0, 0, 1}}, alongZ));
    ASSERT_TRUE(Physics::Raycast({{20, 0, -10}, {0, 0, 1}}, shiftedHit));

    // The rotation brings rounding errors with it, hence a tolerance here.
    EXPECT_NEAR(alongX.distance, 9.5f, 1e-5f);
    EXPECT_NEAR(alongZ.distance, 8, 1e-5f);
    EXPECT_NEAR(alongZ.normal.z, -1, 1e-5f);
    EXPECT_FLOAT_EQ(shiftedHit.distance, 11.5f);
}

TEST(PhysicsBoxTest, ABoxScaledToNothingIsNeverHit) {
    GameObject& flat = GameObject::Create("Flat");
    // A zero scale on one axis leaves the box without volume, and the ray aimed straight at its
    // middle must still miss.
    flat.transform().SetLocalScale({0, 1, 1});
    flat.AddComponent<BoxCollider>();
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({{0, 0, -10}, {0, 0, 1}}, hit));
}

TEST(PhysicsBoxTest, DestroyedCollidersLeaveTheQuerySet) {
    GameObject& cube = GameObject::Create("Cube");
    cube.AddComponent<BoxCollider>();
    // Counts every collider there is, so the test relies on none being left from an earlier one.
    EXPECT_EQ(Physics::colliderCount(), 1);
    Destroy(cube);
    // The collider is counted again only after a frame has run; nothing is claimed about the
    // moment right after Destroy.
    Engine::RunFrame(1.0 / 60);
    EXPECT_EQ(Physics::colliderCount(), 0);
}

}  // namespace
