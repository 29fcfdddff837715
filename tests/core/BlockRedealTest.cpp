// Fixed blocks deal their designs again when no pair can be seen, so every fixed game ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/BlockRedeal.h"
#include "core/Cube.h"
#include "core/CubeSight.h"
#include "core/GameBlockTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/CubeRenderer.h"
#include "platform/input/BoxCollider.h"
#include "ui/ComfortSettings.h"

namespace {

using blocktest::BlockTest;
using blocktest::Frames;
using cataloguetest::Install;

/// A family whose cubes can be hit and hidden, as the shipped ones can.
std::shared_ptr<Family> SolidFamily(const std::string& name) {
    auto family = cataloguetest::MakeFamily(name, 16);
    for (auto& member : family->members) {
        auto build = member->build;
        member = std::make_shared<Prefab>(Prefab{member->name, [build](GameObject& root) {
                                                     build(root);
                                                     root.AddComponent<BoxCollider>();
                                                 }});
    }
    return family;
}

struct FixedCase {
    std::string name;
    int blockSize;
    bool sphere;
    uint64_t seed;
};

class BlockRedealTest : public BlockTest, public testing::WithParamInterface<FixedCase> {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        Install({SolidFamily("A"), SolidFamily("B"), SolidFamily("C"), SolidFamily("D")});
        // The puzzle camera: at the origin, looking along +z at the block.
        GameObject::Create("Main Camera").AddComponent<Camera>().fieldOfView = 60;
    }
    static Vector3 Eye() { return Camera::main()->transform().position(); }
    /// Two cubes of one design that can both be seen, or none.
    static std::pair<Cube*, Cube*> VisiblePair(const GameBlock& block) {
        std::vector<bool> visible = CubeSight::VisibleCubes(block, Eye());
        for (size_t i = 0; i < block.cubes.size(); ++i) {
            for (size_t j = i + 1; visible[i] && j < block.cubes.size(); ++j) {
                if (visible[j] && block.cubes[i]->Matches(*block.cubes[j])) {
                    return {block.cubes[i].Get(), block.cubes[j].Get()};
                }
            }
        }
        return {nullptr, nullptr};
    }
    static std::vector<Vector3> Places(const GameBlock& block) {
        std::vector<Vector3> places;
        for (const auto& cube : block.cubes) {
            places.push_back(cube->transform().localPosition());
        }
        return places;
    }
};

// Clearing a fixed block by visible pairs alone: without the deal, every case here runs into a
// block that still has cubes but shows no pair.
TEST_P(BlockRedealTest, FixedBlockCanAlwaysBeClearedByPairsInSight) {
    Random::InitState(GetParam().seed);
    auto type = Mode(GetParam().blockSize, GetParam().sphere);
    type->isFixed = true;
    auto game = Start(type);
    Frames(125);  // flown in
    GameBlock& block = *game->gameBlock;
    const size_t total = block.cubes.size();
    int waited = 0;
    while (!block.cubes.empty()) {
        if (block.IsDealing()) {
            // Taps are ignored while the cubes move.
            Cube& any = *block.cubes.front();
            Cube::OnClicked.Raise(any);
            EXPECT_TRUE(block.selectedCubes.empty());
            Frames(1);
            ASSERT_LT(++waited, 10000);
            continue;
        }
        auto [a, b] = VisiblePair(block);
        ASSERT_NE(a, nullptr) << block.cubes.size() << " of " << total
                              << " cubes left and no pair in sight";
        block.RemoveSpecificCubes(*a, *b);
        Frames(1);
    }
    EXPECT_GT(block.deals(), 0) << "the case should meet a dead end";
}

INSTANTIATE_TEST_SUITE_P(Shapes, BlockRedealTest,
                         testing::Values(FixedCase{"Cube6", 6, false, 81},
                                         FixedCase{"Cube5", 5, false, 3},
                                         FixedCase{"Sphere6", 6, true, 71}),
                         [](const auto& info) { return info.param.name; });

class BlockRedealRulesTest : public BlockRedealTest {};

TEST_F(BlockRedealRulesTest, DealKeepsThePlacesAndShowsAPair) {
    Random::InitState(5);
    auto type = Mode(6);
    type->isFixed = true;
    auto game = Start(type);
    Frames(125);
    GameBlock& block = *game->gameBlock;
    std::vector<Vector3> before = Places(block);
    auto dealt = BlockRedeal::Deal(block, Eye());
    ASSERT_TRUE(dealt.has_value());
    EXPECT_EQ(Places(block), before) << "dealing only plans; the cubes move in the shuffle";
    auto key = [](const Vector3& v) { return std::tuple(v.x, v.y, v.z); };
    std::vector<std::tuple<float, float, float>> was, now;
    for (size_t i = 0; i < before.size(); ++i) {
        was.push_back(key(before[i]));
        now.push_back(key((*dealt)[i]));
    }
    std::sort(was.begin(), was.end());
    std::sort(now.begin(), now.end());
    EXPECT_EQ(now, was) << "the same places, dealt among the same cubes";
    for (size_t i = 0; i < block.cubes.size(); ++i) {
        block.cubes[i]->transform().SetLocalPosition((*dealt)[i]);
    }
    EXPECT_TRUE(CubeSight::HasVisiblePair(block, Eye()));
}

TEST_F(BlockRedealRulesTest, TwoCubesOneBehindTheOtherComeIntoSight) {
    Random::InitState(9);
    auto type = Mode(3);
    type->isFixed = true;
    auto game = Start(type);
    Frames(125);
    GameBlock& block = *game->gameBlock;
    // Leave one pair, then stand its cubes on one line from the eye, the nearer hiding the
    // farther: no place dealing keeps can show both.
    while (block.cubes.size() > 2) {
        Cube& first = *block.cubes.front();
        auto partner = std::find_if(block.cubes.begin() + 1, block.cubes.end(),
                                    [&](const auto& c) { return c->Matches(first); });
        ASSERT_NE(partner, block.cubes.end());
        block.RemoveSpecificCubes(first, **partner);
    }
    Transform& holder = *block.cubesHolder;
    Vector3 eyeLocal = holder.InverseTransformPoint(Eye());
    Vector3 nearPlace(1, 1, 1);
    Vector3 awayFromEye = glm::normalize(nearPlace - eyeLocal);
    block.cubes[0]->transform().SetLocalPosition(nearPlace);
    block.cubes[1]->transform().SetLocalPosition(nearPlace + awayFromEye * 1.5f);
    ASSERT_FALSE(CubeSight::HasVisiblePair(block, Eye()));
    auto dealt = BlockRedeal::Deal(block, Eye());
    ASSERT_TRUE(dealt.has_value());
    for (size_t i = 0; i < 2; ++i) {
        block.cubes[i]->transform().SetLocalPosition((*dealt)[i]);
    }
    EXPECT_TRUE(CubeSight::HasVisiblePair(block, Eye()));
}

// With reduced motion the shuffle moves nothing across the screen: the cubes stand in their
// new places at once, at their own size, and fade in there.
TEST_F(BlockRedealRulesTest, WithReducedMotionTheCubesTakeTheirNewPlacesAtOnceAndFadeIn) {
    ComfortSettings::SetReducedMotion(true);
    Random::InitState(81);
    auto type = Mode(6);
    type->isFixed = true;
    auto game = Start(type);
    Frames(125);
    GameBlock& block = *game->gameBlock;
    for (int i = 0; block.deals() == 0; ++i) {
        ASSERT_LT(i, 1000) << "the case should meet a dead end";
        auto [a, b] = VisiblePair(block);
        ASSERT_NE(a, nullptr);
        block.RemoveSpecificCubes(*a, *b);
        Frames(1);
    }
    ASSERT_TRUE(block.IsDealing());
    auto alpha = [](const Cube& cube) {
        return cube.gameObject().GetComponent<CubeRenderer>()->color.a;
    };
    for (const auto& cube : block.cubes) {
        EXPECT_LT(glm::distance(cube->transform().localPosition(), cube->restPlace), 1e-4f);
        EXPECT_FLOAT_EQ(cube->transform().localScale().x, 1);
        EXPECT_LT(alpha(*cube), 1) << "fading in";
    }
    Frames(static_cast<int>(BlockRedeal::kDuration * 60) + 2);
    EXPECT_FALSE(block.IsDealing());
    for (const auto& cube : block.cubes) {
        EXPECT_EQ(alpha(*cube), 1);
    }
    EXPECT_TRUE(CubeSight::HasVisiblePair(block, Eye()));
}

TEST_F(BlockRedealRulesTest, FreeBlockIsNeverDealt) {
    Random::InitState(81);
    auto game = Start(Mode(6));
    Frames(125);
    GameBlock& block = *game->gameBlock;
    // Take every pair the camera can see: a free block is turned instead.
    for (auto pair = VisiblePair(block); pair.first != nullptr; pair = VisiblePair(block)) {
        block.RemoveSpecificCubes(*pair.first, *pair.second);
        Frames(1);
    }
    EXPECT_FALSE(block.cubes.empty());
    Frames(60);
    EXPECT_EQ(block.deals(), 0);
    EXPECT_EQ(VisiblePair(block).first, nullptr);
}

}  // namespace
