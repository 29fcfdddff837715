// Cube looks: the shared atlas material with each cube's own tile, and whole-face materials.
#include <gtest/gtest.h>

#include "core/Cube.h"
#include "core/CubesCollection.h"
#include "core/GameBlockTestSupport.h"
#include "core/UVMapper.h"
#include "platform/gfx/CubeRenderer.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/Texture.h"

namespace {

using blocktest::BlockTest;
using cataloguetest::Install;
using cataloguetest::MakeFamily;

// Checks what a cube's renderer is given to draw: a material and the part of its texture to use.
// SetUp adds a UVMapper, which supplies the atlas and hidden materials, before a test starts a
// game. A new game gives its cubes the one atlas material with a tile each, SetCubeMaterial swaps
// in another, and ResetCubeMaterial puts the first look back.
class CubeMaterialTest : public BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        GameObject::Create("UVMapper").AddComponent<UVMapper>();
    }
};

TEST_F(CubeMaterialTest, MapperReadsBothMaterials) {
    ASSERT_TRUE(UVMapper::Instance);
    auto atlas = UVMapper::cubesAtlasMaterial();
    auto hidden = UVMapper::hiddenCubeMaterial();
    ASSERT_NE(atlas, nullptr);
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(atlas->mainTexture->width(), 2048);
    EXPECT_TRUE(atlas->lit);
    // Faces seen far off or edge-on sample smaller, smoothed copies instead of shimmering.
    EXPECT_TRUE(atlas->mainTexture->mipmaps);
    EXPECT_TRUE(atlas->mainTexture->smooth);
    EXPECT_TRUE(hidden->mainTexture->mipmaps);
    // A face is solid where its tile is see-through for the interface's pictures.
    EXPECT_TRUE(atlas->solid);
    EXPECT_TRUE(hidden->solid);
    EXPECT_EQ(UVMapper::full_uvs(), Vector4(0, 0, 1, 1));
}

TEST_F(CubeMaterialTest, NewGameShowsEveryCubeWithItsOwnTileOfTheAtlas) {
    Install({MakeFamily("A", 16), MakeFamily("B", 16)});
    auto game = Start(Mode(3));
    for (const auto& cube : game->gameBlock->cubes) {
        auto* renderer = cube->gameObject().GetComponent<CubeRenderer>();
        // The pointers are equal: cubes share one material object and differ just in their
        // rectangle, so a change to that material shows on all of them.
        EXPECT_EQ(renderer->material, UVMapper::cubesAtlasMaterial());
        // The design's index picks a tile in a grid of 16 by 16, each 2048 / 16 = 128 pixels wide.
        EXPECT_EQ(renderer->uvRect, CubeRenderer::AtlasTileRect(cube->textureIndex(), 16, 16));
    }
}

TEST_F(CubeMaterialTest, HiddenMaterialCoversTheWholeFaceUntilReset) {
    Install({MakeFamily("A", 16), MakeFamily("B", 16)});
    auto game = Start(Mode(3));
    Cube& cube = *game->gameBlock->cubes.back();
    auto* renderer = cube.gameObject().GetComponent<CubeRenderer>();
    game->SetCubeMaterial(cube, UVMapper::hiddenCubeMaterial());
    EXPECT_EQ(renderer->material, UVMapper::hiddenCubeMaterial());
    // The rectangle must change with the material, or the face would show a sixteenth of the
    // hidden picture's width.
    EXPECT_EQ(renderer->uvRect, CubeRenderer::FullUvRect());
    Game::ResetCubeMaterial(cube);
    EXPECT_EQ(renderer->material, UVMapper::cubesAtlasMaterial());
    // The tile comes back from the rectangle stored for this cube. at() throws if the cube has no
    // entry there.
    EXPECT_EQ(renderer->uvRect, CubesCollection::mappedUVs().at(&cube));
}

TEST_F(CubeMaterialTest, DesignNotCollectedEarnsNoCollectionBonus) {
    // The family is installed but nothing in the test collects its designs, so the bonus must be
    // zero.
    Install({MakeFamily("A", 16)});
    auto game = Start(Mode(3));
    EXPECT_FLOAT_EQ(Game::CalculateCollectionBonus(*game->gameBlock->cubes.front()), 0);
}

}  // namespace
