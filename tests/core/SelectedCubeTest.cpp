// The selected design's picture: growing in, shrinking away, and a tap on it.
#include <gtest/gtest.h>

#include "core/Cube.h"
#include "core/CubesCollection.h"
#include "core/GameBlockTestSupport.h"
#include "core/SelectedCube.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/PointerHandlers.h"
#include "platform/canvas/RectTransform.h"
#include "platform/gfx/Texture.h"

namespace {

using blocktest::BlockTest;
using blocktest::Frames;
using cataloguetest::Install;
using cataloguetest::MakeFamily;

// Drives a SelectedCube on a bare object holding a RectTransform and an Image, and reads its
// progress from the x scale while Frames steps time. The first tests call the static ShowCube and
// HideCube directly; the later ones start a game and follow a selection both ways, from a tap on
// the picture to the block and from a press on a cube to the picture.
class SelectedCubeTest : public BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        GameObject& object = GameObject::Create("SelectedCube");
        object.AddComponent<RectTransform>();
        object.AddComponent<Image>();
        picture = &object.AddComponent<SelectedCube>();
    }
    float Scale() const { return picture->transform().localScale().x; }
    SelectedCube* picture = nullptr;
};

TEST_F(SelectedCubeTest, StartsHiddenAndGrowsInWithAnOvershoot) {
    EXPECT_EQ(Scale(), 0);
    SelectedCube::ShowCube(17);
    ASSERT_TRUE(SelectedCube::image);
    EXPECT_EQ(SelectedCube::image->sprite, CubesCollection::CubeSprites().at(17));
    float highest = 0;
    // The peak is sampled frame by frame because the overshoot is gone by the fifteenth frame,
    // when the scale must be exactly 1.
    for (int i = 0; i < 15; ++i) {
        Frames(1);
        highest = std::max(highest, Scale());
    }
    EXPECT_GT(highest, 1.0f);
    EXPECT_FLOAT_EQ(Scale(), 1);
}

TEST_F(SelectedCubeTest, HidesOverItsDurationOrAtOnce) {
    SelectedCube::ShowCube(0);
    Frames(20);
    SelectedCube::HideCube(0.25f);
    Frames(5);
    EXPECT_GT(Scale(), 0);
    Frames(11);
    EXPECT_FLOAT_EQ(Scale(), 0);
    SelectedCube::ShowCube(0);
    Frames(5);
    // This hide lands while the picture is still growing. The twenty frames that follow give a
    // grow-in that was not cancelled time to raise the scale again.
    SelectedCube::HideCube(0);
    EXPECT_EQ(Scale(), 0);
    Frames(20);
    EXPECT_EQ(Scale(), 0) << "the interrupted grow-in does not come back";
}

TEST_F(SelectedCubeTest, TapWithoutAGameDoesNothing) {
    picture->OnPointerClick({});
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(SelectedCubeTest, TapGivesTheSelectionUp) {
    Install({MakeFamily("A", 16)});
    auto game = Start(Mode(3));
    GameBlock& block = *game->gameBlock;
    // Selects through the block itself, so the test needs no wait for the cubes to fly in.
    block.AddSelectedCube(*block.cubes.front());
    picture->OnPointerClick({});
    EXPECT_TRUE(block.selectedCubes.empty());
    EXPECT_FALSE(block.cubes.front()->IsPulsing());
}

TEST_F(SelectedCubeTest, SelectingACubeShowsItsDesign) {
    Install({MakeFamily("A", 16), MakeFamily("B", 16)});
    auto game = Start(Mode(3));
    Frames(121);
    Cube& cube = *game->gameBlock->cubes.back();
    // Press and release share one point, so there is no travel that could turn the tap into a
    // drag.
    PointerEvent down{PointerEvent::Phase::Down, 0, {5, 5}, {5, 5}, {0, 0}};
    cube.OnMouseDown(down);
    PointerEvent up{PointerEvent::Phase::Up, 0, {5, 5}, {5, 5}, {0, 0}};
    cube.OnMouseUp(up);
    EXPECT_EQ(SelectedCube::image->sprite,
              CubesCollection::CubeSprites().at(static_cast<size_t>(cube.textureIndex())));
    Frames(15);
    EXPECT_FLOAT_EQ(Scale(), 1);
}

}  // namespace
