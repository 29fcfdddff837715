// The comfort choices in play: with reduced motion the cubes appear in place and fade in, the
// selection does not pulse, a wrong pair neither flashes nor shakes and windows do not pop; the
// high-contrast choice changes the selection frame. Off, every effect is as it always was.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/Cube.h"
#include "core/GameBlockTestSupport.h"
#include "core/SelectionOutline.h"
#include "platform/canvas/CanvasTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/gfx/CubeRenderer.h"
#include "platform/gfx/Material.h"
#include "ui/ComfortSettings.h"

namespace {

using blocktest::BlockTest;
using blocktest::Frames;
using cataloguetest::Install;
using cataloguetest::MakeFamily;

struct MotionCase {
    const char* name;
    bool reduced;
};

class ReducedMotionTest : public BlockTest, public ::testing::WithParamInterface<MotionCase> {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        canvastest::UseScreen({800, 600});
        Install({MakeFamily("A", 16), MakeFamily("B", 16)});
        ComfortSettings::SetReducedMotion(GetParam().reduced);
    }
    static Color Tint(const Cube& cube) {
        return cube.gameObject().GetComponent<CubeRenderer>()->color;
    }
};

TEST_P(ReducedMotionTest, TheBlockComesInAndTheCubesAnswerTaps) {
    const bool reduced = GetParam().reduced;
    auto game = Start(Mode(3));
    GameBlock* block = game->gameBlock.Get();
    ASSERT_NE(block, nullptr);
    Frames(2);
    Cube& first = *block->cubes.front();
    if (reduced) {
        EXPECT_FLOAT_EQ(first.transform().localScale().x, 1) << "in place at once";
        EXPECT_LT(Tint(first).a, 0.5f) << "still fading in";
    } else {
        EXPECT_LT(first.transform().localScale().x, 0.5f) << "flying in, growing";
        EXPECT_EQ(Tint(first).a, 1);
    }
    Frames(125);
    EXPECT_EQ(Tint(first), Color::White());
    EXPECT_FLOAT_EQ(first.transform().localScale().x, 1);
    // Each cube knows its place on the block either way (a kept game records it).
    for (const auto& cube : block->cubes) {
        EXPECT_LT(glm::distance(cube->restPlace, cube->transform().localPosition()), 1e-4f);
    }

    // The selection: a pulse only with motion; the frame either way.
    Cube::OnClicked.Raise(first);
    Frames(10);
    EXPECT_EQ(first.IsPulsing(), !reduced);
    EXPECT_EQ(first.transform().localScale().x > 1.01f, !reduced);
    ASSERT_NE(block->selectionOutline().outline(), nullptr);
    EXPECT_TRUE(block->selectionOutline().outline()->activeSelf());

    // A wrong pair: with motion a red flash and a shake; with reduced motion the cubes stay
    // put and a soft red rises and falls smoothly.
    Cube* other = nullptr;
    for (const auto& candidate : block->cubes) {
        if (!candidate->Matches(first)) {
            other = candidate.Get();
            break;
        }
    }
    ASSERT_NE(other, nullptr);
    const Vector3 place = other->transform().localPosition();
    Cube::OnClicked.Raise(*other);
    Frames(1);
    if (reduced) {
        EXPECT_GT(Tint(*other).g, 0.9f) << "no flash: the glow only begins";
    } else {
        EXPECT_LT(Tint(*other).g, 0.5f) << "a red flash";
    }
    Frames(3);
    EXPECT_EQ(glm::distance(other->transform().localPosition(), place) > 0.01f, !reduced);
    Frames(23);  // halfway through the glow
    if (reduced) {
        EXPECT_LT(Tint(*other).g, 0.7f) << "red at its height";
        EXPECT_EQ(Tint(*other).a, 1);
    }
    Frames(40);
    EXPECT_EQ(Tint(*other), Color::White());
    EXPECT_LT(glm::distance(other->transform().localPosition(), place), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Choices, ReducedMotionTest,
                         ::testing::Values(MotionCase{"AsAlways", false},
                                           MotionCase{"Reduced", true}),
                         [](const auto& info) { return std::string(info.param.name); });

class ReducedMotionMidGameTest : public BlockTest {};

// The choice made while a cube is selected (the settings window opens over a paused game):
// its pulse stops and the cube is back at its size; the frame still shows the selection.
TEST_F(ReducedMotionMidGameTest, ASelectedCubeStopsPulsingWhenTheChoiceIsMade) {
    canvastest::UseScreen({800, 600});
    Install({MakeFamily("A", 16), MakeFamily("B", 16)});
    auto game = Start(Mode(3));
    Frames(125);
    GameBlock* block = game->gameBlock.Get();
    Cube& first = *block->cubes.front();
    Cube::OnClicked.Raise(first);
    Frames(10);
    ASSERT_TRUE(first.IsPulsing());
    ComfortSettings::SetReducedMotion(true);
    Frames(2);
    EXPECT_FALSE(first.IsPulsing());
    EXPECT_FLOAT_EQ(first.transform().localScale().x, 1);
    Frames(30);
    EXPECT_FLOAT_EQ(first.transform().localScale().x, 1);
    ASSERT_EQ(block->selectedCubes.size(), 1u);
    EXPECT_TRUE(block->selectionOutline().outline()->activeSelf());
}

class HighContrastOutlineTest : public BlockTest {};

TEST_F(HighContrastOutlineTest, TheFrameChangesWithTheChoiceEvenWhileACubeIsSelected) {
    canvastest::UseScreen({800, 600});
    Install({MakeFamily("A", 16), MakeFamily("B", 16)});
    auto game = Start(Mode(3));
    Frames(125);
    GameBlock* block = game->gameBlock.Get();
    Cube::OnClicked.Raise(*block->cubes.front());
    Frames(1);
    auto material = [&] {
        return block->selectionOutline().outline()->GetComponent<CubeRenderer>()->material;
    };
    EXPECT_EQ(material(), SelectionOutline::OutlineMaterial());
    ComfortSettings::SetHighContrastOutline(true);
    Frames(1);
    EXPECT_EQ(material(), SelectionOutline::HighContrastMaterial());
    ComfortSettings::SetHighContrastOutline(false);
    Frames(1);
    EXPECT_EQ(material(), SelectionOutline::OutlineMaterial());

    // The hint's frames keep their own colour in either look.
    block->ShowHint(*block->cubes[1], *block->cubes[2], 2);
    auto hintMaterials = [&] {
        std::vector<std::shared_ptr<Material>> found;
        for (CubeRenderer* r :
             block->cubesHolder->gameObject().GetComponentsInChildren<CubeRenderer>()) {
            if (r->gameObject().name() == "HintOutline") {
                found.push_back(r->material);
            }
        }
        return found;
    };
    Frames(1);
    EXPECT_EQ(hintMaterials(),
              (std::vector{SelectionOutline::HintMaterial(), SelectionOutline::HintMaterial()}));
    ComfortSettings::SetHighContrastOutline(true);
    Frames(1);
    EXPECT_EQ(hintMaterials(), (std::vector{SelectionOutline::HighContrastHintMaterial(),
                                            SelectionOutline::HighContrastHintMaterial()}));
    EXPECT_EQ(material(), SelectionOutline::HighContrastMaterial());
}

}  // namespace
