// Bursts of removed cubes: the tile they copy, the pool and its growth, freeing when done.
#include <gtest/gtest.h>

#include "core/Cube.h"
#include "core/CubeParticlesManager.h"
#include "core/DisintegrateParticle.h"
#include "core/Family.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/Texture.h"

namespace {

// Simulates time in fixed steps of 1/60 second, so Frames(60 * 3) lets three seconds of game time
// pass however fast the test itself runs.
void Frames(int count) {
    for (int i = 0; i < count; ++i) {
        Engine::RunFrame(1.0 / 60);
    }
}

class CubeParticlesManagerTest : public ::testing::Test {
protected:
    // The manager has to exist before a test body runs, because the tests reach it through the
    // static Instance and pool(). Family index 1 is chosen so that member 1 lands on tile 1 * 16 +
    // 1 = 17.
    void SetUp() override {
        GameObject::Create("CubeParticlesManager").AddComponent<CubeParticlesManager>();
        family->SetIndex(1);
    }
    Cube& MakeCube(int member, Vector3 at) {
        GameObject& object = GameObject::Create("Cube");
        object.transform().SetPosition(at);
        Cube& cube = object.AddComponent<Cube>();
        cube.family = family;
        cube.familyMemberIndex = member;
        return cube;
    }
    std::shared_ptr<Family> family = std::make_shared<Family>();
};

struct TileCase {
    int tile;
    Vector4 rect;
};

class TileRects : public CubeParticlesManagerTest,
                  public ::testing::WithParamInterface<TileCase> {};

TEST_P(TileRects, CountRowsFromTheBottomOfTheAtlas) {
    EXPECT_EQ(CubeParticlesManager::TileRect(GetParam().tile), GetParam().rect);
}

// Columns count from the left and rows from the top, while y is measured from the bottom of a
// 2048-pixel atlas. Tile 17 is column 1, row 1, so x = 128 and y = 2048 - 2 * 128 = 1792; tile 255
// ends at y = 0.
INSTANTIATE_TEST_SUITE_P(Tiles, TileRects,
                         ::testing::Values(TileCase{0, {0, 1920, 128, 128}},
                                           TileCase{17, {128, 1792, 128, 128}},
                                           TileCase{255, {1920, 0, 128, 128}}),
                         [](const auto& info) { return "Tile" + std::to_string(info.param.tile); });

// GetPixels takes y from the top, so tile 17 starts at y = 128 here, although TileRect gives 1792
// for the same tile.
TEST_F(CubeParticlesManagerTest, PixelsOfATileAreItsPlaceInTheAtlas) {
    auto& atlas = *CubeParticlesManager::Instance->atlasTexture;
    ASSERT_EQ(atlas.width(), 2048);
    // Tile 17: second column of the second row from the top.
    EXPECT_EQ(CubeParticlesManager::GetPixels(17), atlas.GetPixels(128, 128, 128, 128));
}

TEST_F(CubeParticlesManagerTest, TwentyIdleBurstsWaitUnderTheManager) {
    const auto& pool = CubeParticlesManager::pool();
    ASSERT_EQ(pool.size(), 20u);
    for (const auto& burst : pool) {
        EXPECT_FALSE(burst->gameObject().activeSelf());
        EXPECT_EQ(burst->transform().parent(), &CubeParticlesManager::Instance->transform());
    }
}

TEST_F(CubeParticlesManagerTest, BurstShowsTheCubesTileWhereItStoodAndFreesItselfAfter) {
    Cube& cube = MakeCube(1, {1, 2, 3});
    cube.Disintegrate();
    const auto& burst = CubeParticlesManager::pool().front();
    ASSERT_TRUE(burst->gameObject().activeSelf());
    EXPECT_EQ(burst->transform().position(), Vector3(1, 2, 3));
    auto texture = burst->particleSystem()->material->mainTexture;
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 128);
    // The tile's colours, solid like the cube's face (the atlas's corners are see-through).
    std::vector<Color> tile = CubeParticlesManager::GetPixels(17);
    // The size is asserted first because tile.front() on an empty vector would be undefined.
    ASSERT_EQ(tile.size(), 128u * 128u);
    // Proves that the raw tile has a transparent corner. Without it, the comparison below could
    // pass even if the burst copied the alpha unchanged.
    EXPECT_LT(tile.front().a, 1);
    for (Color& pixel : tile) {
        pixel.a = 1;
    }
    EXPECT_EQ(texture->GetPixels(0, 0, 128, 128), tile);
    EXPECT_GT(burst->particleSystem()->particleCount(), 0);
    Frames(60 * 3);
    EXPECT_FALSE(burst->gameObject().activeSelf());

    cube.Disintegrate();  // the same burst again, with the same texture object
    EXPECT_EQ(burst->particleSystem()->material->mainTexture, texture);
}

// No frame runs between the 21 calls, so the first 20 bursts are still busy when the last one is
// asked for and the pool has to add one. After three seconds they are idle again, and the next
// call reuses one instead of making a 22nd.
TEST_F(CubeParticlesManagerTest, PoolGrowsOnlyWhenEveryBurstIsBusy) {
    Cube& cube = MakeCube(0, {0, 0, 0});
    for (int i = 0; i < 21; ++i) {
        cube.Disintegrate();
    }
    EXPECT_EQ(CubeParticlesManager::pool().size(), 21u);
    Frames(60 * 3);
    cube.Disintegrate();
    EXPECT_EQ(CubeParticlesManager::pool().size(), 21u);
}

}  // namespace
