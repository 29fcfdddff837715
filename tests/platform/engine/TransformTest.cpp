// Transforms: Euler angles in the z-x-y order, world and local poses, re-parenting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/epsilon.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct EulerCase {
    Vector3 euler;
    Vector3 vector;
    Vector3 rotated;  // worked out by hand: z first, then x, then y (left-handed axes)
};

class EulerTest : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerTest, RotatesZThenXThenY) {
    ExpectNear(QuaternionFromEuler(GetParam().euler) * GetParam().vector, GetParam().rotated);
}

INSTANTIATE_TEST_SUITE_P(Axes, EulerTest,
                         ::testing::Values(
                             // 90 about y takes forward (z) to right (x).
                             EulerCase{{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
                             // 90 about x takes up (y) to forward (z).
                             EulerCase{{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                             // 90 about z takes right (x) to up (y).
                             EulerCase{{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
                             // z then x: right -> up (z) -> forward (x).
                             EulerCase{{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
                             // z then x then y: right -> up -> forward -> right.
                             EulerCase{{90, 90, 90}, {1, 0, 0}, {1, 0, 0}},
                             // x then y on up: up -> forward -> right.
                             EulerCase{{90, 90, 0}, {0, 1, 0}, {1, 0, 0}}));

TEST(EulerRoundTripTest, AnglesComeBackInTheZeroTo360Range) {
    Random::InitState(7);
    for (int i = 0; i < 200; ++i) {
        // Stay away from x = +-90 where only the sum or difference of y and z is defined.
        Vector3 euler{Random::Range(-80.0f, 80.0f), Random::Range(-180.0f, 180.0f),
                      Random::Range(-180.0f, 180.0f)};
        Quaternion q = QuaternionFromEuler(euler);
        Vector3 back = EulerFromQuaternion(q);
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(back[k], 0.0f);
            EXPECT_LT(back[k], 360.0f);
        }
        Quaternion again = QuaternionFromEuler(back);
        EXPECT_NEAR(std::abs(glm::dot(q, again)), 1.0f, 1e-5f);
    }
    // At the pole the rotation is still reproduced.
    Quaternion pole = QuaternionFromEuler({90, 30, 10});
    EXPECT_NEAR(std::abs(glm::dot(pole, QuaternionFromEuler(EulerFromQuaternion(pole)))), 1.0f,
                1e-4f);
}

TEST(TransformTest, WorldPoseComposesThroughParents) {
    GameObject& parent = GameObject::Create("parent");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& child = GameObject::Create("child", &parent.transform());
    child.transform().SetLocalPosition({0, 0, 1});
    // Forward 1 in the parent, scaled by 2 and turned to the right, offset by 10.
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().lossyScale(), {2, 2, 2});
    ExpectNear(child.transform().InverseTransformPoint({12, 0, 0}), {0, 0, 0});
    ExpectNear(parent.transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});

    child.transform().SetPosition({10, 4, 0});
    ExpectNear(child.transform().localPosition(), {0, 2, 0});
    // Moving the parent moves the child (cached matrices are refreshed).
    parent.transform().SetLocalPosition({0, 0, 0});
    ExpectNear(child.transform().position(), {0, 4, 0});
}

TEST(TransformTest, ReparentingKeepsOrResetsTheWorldPose) {
    GameObject& a = GameObject::Create("a");
    a.transform().SetLocalPosition({5, 0, 0});
    a.transform().SetLocalEulerAngles({0, 0, 90});
    GameObject& keep = GameObject::Create("keep");
    keep.transform().SetLocalPosition({1, 2, 3});
    GameObject& reset = GameObject::Create("reset");
    reset.transform().SetLocalPosition({1, 2, 3});

    keep.transform().SetParent(&a.transform(), true);
    ExpectNear(keep.transform().position(), {1, 2, 3});
    reset.transform().SetParent(&a.transform(), false);
    ExpectNear(reset.transform().localPosition(), {1, 2, 3});
    ExpectNear(reset.transform().position(), a.transform().TransformPoint({1, 2, 3}));
    EXPECT_EQ(a.transform().childCount(), 2);
    EXPECT_EQ(&a.transform().GetChild(0), &keep.transform());
    EXPECT_EQ(a.transform().Find("reset"), &reset.transform());

    keep.transform().SetParent(nullptr, true);
    ExpectNear(keep.transform().position(), {1, 2, 3});
    EXPECT_EQ(a.transform().childCount(), 1);
}

TEST(TransformTest, ReparentingUnderAnInactiveParentDisablesTheChild) {
    GameObject& off = GameObject::Create("off");
    off.SetActive(false);
    GameObject& child = GameObject::Create("child");
    EXPECT_TRUE(child.activeInHierarchy());
    child.transform().SetParent(&off.transform());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
}

TEST(TransformTest, SiblingOrderAndPathLookup) {
    GameObject& root = GameObject::Create("root");
    GameObject& a = GameObject::Create("a", &root.transform());
    GameObject& b = GameObject::Create("b", &root.transform());
    GameObject::Create("leaf", &b.transform());
    b.transform().SetAsFirstSibling();
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
    EXPECT_EQ(&root.transform().GetChild(0), &b.transform());
    ASSERT_NE(root.transform().Find("b/leaf"), nullptr);
    EXPECT_EQ(root.transform().Find("a/leaf"), nullptr);
}

// The names of `parent`'s children in order.
std::vector<std::string> ChildNames(const Transform& parent) {
    std::vector<std::string> names;
    for (int i = 0; i < parent.childCount(); ++i) {
        names.push_back(parent.GetChild(i).gameObject().name());
    }
    return names;
}

// Moving many objects at once leaves every list, pose and activity as moving them one by one:
// movers taken from two lists, one named twice, one already there and one below another.
TEST(TransformTest, MovingManyAtOnceMatchesMovingThemOneByOne) {
    struct World {
        GameObject* pool;
        GameObject* other;
        GameObject* target;
        std::vector<Transform*> moving;
    };
    auto build = [](const std::string& tag) {
        World w{};
        w.pool = &GameObject::Create("pool" + tag);
        w.other = &GameObject::Create("other" + tag);
        w.target = &GameObject::Create("target" + tag);
        w.target->SetActive(false);
        GameObject::Create("resident", &w.target->transform());
        std::vector<Transform*> pooled;
        for (int i = 0; i < 8; ++i) {
            GameObject& o = GameObject::Create("p" + std::to_string(i), &w.pool->transform());
            o.transform().SetLocalPosition({static_cast<float>(i), 1, 2});
            pooled.push_back(&o.transform());
        }
        GameObject& nested = GameObject::Create("nested", pooled[2]);
        GameObject& loose = GameObject::Create("loose", &w.other->transform());
        GameObject::Create("stays", &w.other->transform());
        w.moving = {pooled[5],
                    pooled[1],
                    &loose.transform(),
                    pooled[5],
                    &w.target->transform().GetChild(0),
                    pooled[2],
                    &nested.transform(),
                    pooled[7],
                    nullptr};
        return w;
    };
    World one = build("1");
    World all = build("2");
    for (Transform* t : one.moving) {
        if (t != nullptr) {
            t->SetParent(&one.target->transform(), false);
        }
    }
    Transform::SetParentOfAll(all.moving, all.target->transform());

    EXPECT_EQ(ChildNames(all.pool->transform()), ChildNames(one.pool->transform()));
    EXPECT_EQ(ChildNames(all.other->transform()), ChildNames(one.other->transform()));
    EXPECT_EQ(ChildNames(all.target->transform()), ChildNames(one.target->transform()));
    EXPECT_EQ(ChildNames(all.target->transform()),
              (std::vector<std::string>{"resident", "p5", "p1", "loose", "p2", "nested", "p7"}));
    for (size_t i = 0; i < all.moving.size(); ++i) {
        if (all.moving[i] == nullptr) {
            continue;
        }
        const Transform& a = *all.moving[i];
        const Transform& o = *one.moving[i];
        EXPECT_EQ(a.parent(), &all.target->transform());
        EXPECT_EQ(o.parent(), &one.target->transform());
        ExpectNear(a.localPosition(), o.localPosition());
        ExpectNear(a.position(), o.position());
        EXPECT_EQ(a.gameObject().activeInHierarchy(), o.gameObject().activeInHierarchy());
        EXPECT_FALSE(a.gameObject().activeInHierarchy());
    }
}

}  // namespace
