// A cube's design values, matching and pulse.
#include <gtest/gtest.h>

#include "core/Cube.h"
#include "core/Family.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

struct ValueCase {
    const char* name;
    int member;
    float coinMultiplier;
    float fragmentMultiplier;
    int coinCost;
    int fragmentCost;
    float scoreBonus;
};

class CubeValues : public ::testing::TestWithParam<ValueCase> {};

// The costs and the bonus are computed from the family's multipliers and the member index, so
// these are the only inputs a case has to set.
TEST_P(CubeValues, PricesAndBonusFollowTheMemberIndex) {
    auto family = std::make_shared<Family>();
    family->coinCostMultiplier = GetParam().coinMultiplier;
    family->fragmentCostMultiplier = GetParam().fragmentMultiplier;
    Cube& cube = GameObject::Create("Cube").AddComponent<Cube>();
    cube.family = family;
    cube.familyMemberIndex = GetParam().member;
    EXPECT_EQ(cube.CoinCost(), GetParam().coinCost);
    EXPECT_EQ(cube.FragmentCost(), GetParam().fragmentCost);
    EXPECT_FLOAT_EQ(cube.scoreBonus(), GetParam().scoreBonus);
}

// Coins are (200 + 50 * member) * multiplier: member 2 at 1.5 gives 300 * 1.5 = 450. The bonus is
// 120 + 8 * member and starts again at member 12, so member 11 gets 208 and member 12 gets 120
// while its prices keep rising. Fragments don't grow in proportion to their multiplier: member 2
// costs 6 at 1 but 18 at 2.
INSTANTIATE_TEST_SUITE_P(Members, CubeValues,
                         ::testing::Values(ValueCase{"Member2", 2, 1, 1, 300, 6, 136},
                                           ValueCase{"Member2Doubled", 2, 1.5f, 2, 450, 18, 136},
                                           ValueCase{"Member0", 0, 1, 3, 200, 8, 120},
                                           ValueCase{"Member11", 11, 1, 1, 750, 24, 208},
                                           ValueCase{"Member12", 12, 1, 1, 800, 26, 120}),
                         [](const auto& info) { return std::string(info.param.name); });

// With 16 members to a family, family 2 and member 5 give 2 * 16 + 5 = 37. Matching needs both
// values to agree: c shares only the family with a, and d only the member.
TEST(CubeTest, TextureIndexAndMatchingUseFamilyAndMember) {
    auto moons = std::make_shared<Family>();
    moons->SetIndex(2);
    auto other = std::make_shared<Family>();
    other->SetIndex(3);
    auto make = [](std::shared_ptr<Family> family, int member) -> Cube& {
        Cube& cube = GameObject::Create("Cube").AddComponent<Cube>();
        cube.family = std::move(family);
        cube.familyMemberIndex = member;
        return cube;
    };
    Cube& a = make(moons, 5);
    Cube& b = make(moons, 5);
    Cube& c = make(moons, 6);
    Cube& d = make(other, 5);
    EXPECT_EQ(a.textureIndex(), 37);
    EXPECT_TRUE(a.Matches(b));
    EXPECT_FALSE(a.Matches(c));
    EXPECT_FALSE(a.Matches(d));
}

// Fifteen frames are a quarter of a second, by which time the scale has grown to about 1.125.
// Stopping must put it back to exactly 1, not leave it where the pulse happened to be.
TEST(CubeTest, PulseGrowsWhileSelectedAndStopsAtNormalScale) {
    Cube& cube = GameObject::Create("Cube").AddComponent<Cube>();
    cube.StopPulse();  // never pulsed: nothing to rewind
    cube.StartPulse();
    for (int i = 0; i < 15; ++i) {
        Engine::RunFrame(1.0 / 60);
    }
    EXPECT_TRUE(cube.IsPulsing());
    EXPECT_NEAR(cube.transform().localScale().x, 1.125f, 1e-3f);
    cube.StopPulse();
    EXPECT_FALSE(cube.IsPulsing());
    EXPECT_EQ(cube.transform().localScale(), Vector3(1, 1, 1));
}

}  // namespace
