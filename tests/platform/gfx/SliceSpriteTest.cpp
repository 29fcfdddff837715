/*
 * Checks how a bordered sprite is cut into textured quads whose borders keep their size while the
 * middle stretches. Each test passes a sprite and an empty vector, then compares the screen
 * corners and texture coordinates it gets back with values worked out by hand. Both y and v grow
 * downwards, so the top border belongs to the first row of quads.
 */
#include "platform/gfx/SliceSprite.h"

#include <gtest/gtest.h>

namespace {

struct Box {
    float x0, y0, x1, y1;
    friend bool operator==(const Box&, const Box&) = default;
};

// Corners 0 and 2 are opposite ends of the diagonal, which is enough to describe an upright
// rectangle.
Box Corners(const UiQuad& quad) {
    return {quad.corners[0].x, quad.corners[0].y, quad.corners[2].x, quad.corners[2].y};
}

Box Uvs(const UiQuad& quad) {
    return {quad.uv[0].x, quad.uv[0].y, quad.uv[2].x, quad.uv[2].y};
}

// A 100 x 50 texture; the sprite is its 40 x 40 block at (20, 10), with borders left 4,
// bottom 8, right 12, top 16 texels.
Sprite Panel() {
    Sprite sprite;
    sprite.texture = std::make_shared<Texture>(100, 50);
    sprite.rect = {20, 10, 40, 40};
    sprite.border = {4, 8, 12, 16};
    return sprite;
}

TEST(SliceSpriteTest, SplitsASlicedSpriteIntoNineParts) {
    std::vector<UiQuad> quads;
    // The rect is x, y, width, height, so it ends at 400 and 350; the last borders start at 400 -
    // 24 = 376 and 350 - 16 = 334.
    SliceSprite(Panel(), {100, 200, 300, 150}, Color::Red(), 2, quads);
    ASSERT_EQ(quads.size(), 9u);
    // Screen borders at scale 2: left 8, top 32, right 24, bottom 16.
    const float xs[4] = {100, 108, 376, 400};
    const float ys[4] = {200, 232, 334, 350};
    // Texture borders: u at 20, 24, 48, 60 of 100; v at 10, 26, 42, 50 of 50.
    const float us[4] = {0.20f, 0.24f, 0.48f, 0.60f};
    const float vs[4] = {0.20f, 0.52f, 0.84f, 1.00f};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const UiQuad& quad = quads[static_cast<size_t>(row * 3 + column)];
            // Screen positions are whole numbers that floats hold exactly, so they are compared
            // exactly; the texture coordinates are quotients and get a tolerance.
            EXPECT_EQ(Corners(quad), (Box{xs[column], ys[row], xs[column + 1], ys[row + 1]}))
                << row << "," << column;
            Box uv = Uvs(quad);
            EXPECT_FLOAT_EQ(uv.x0, us[column]);
            EXPECT_FLOAT_EQ(uv.y0, vs[row]);
            EXPECT_FLOAT_EQ(uv.x1, us[column + 1]);
            EXPECT_FLOAT_EQ(uv.y1, vs[row + 1]);
            EXPECT_EQ(quad.color, Color::Red());
            EXPECT_NE(quad.texture, nullptr);
        }
    }
}

TEST(SliceSpriteTest, BordersShrinkInProportionInASmallRect) {
    std::vector<UiQuad> quads;
    // Borders 4 + 12 across a rect 8 wide: halved to 2 and 6, leaving no centre column;
    // 16 + 8 down a rect 12 high: halved to 8 and 4.
    SliceSprite(Panel(), {0, 0, 8, 12}, Color::White(), 1, quads);
    // 2 + 6 uses up the width and 8 + 4 the height, so the centre column and row are empty and
    // give no quads.
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(Corners(quads[0]), (Box{0, 0, 2, 8}));
    EXPECT_EQ(Corners(quads[1]), (Box{2, 0, 8, 8}));
    EXPECT_EQ(Corners(quads[2]), (Box{0, 8, 2, 12}));
    EXPECT_EQ(Corners(quads[3]), (Box{2, 8, 8, 12}));
}

TEST(SliceSpriteTest, ASpriteWithoutBordersIsOneQuad) {
    Sprite sprite = Panel();
    sprite.border = {0, 0, 0, 0};
    std::vector<UiQuad> quads;
    SliceSprite(sprite, {10, 20, 30, 40}, Color::White(), 1, quads);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(Corners(quads[0]), (Box{10, 20, 40, 60}));
    Box uv = Uvs(quads[0]);
    EXPECT_FLOAT_EQ(uv.x0, 0.2f);
    EXPECT_FLOAT_EQ(uv.y0, 0.2f);
    EXPECT_FLOAT_EQ(uv.x1, 0.6f);
    EXPECT_FLOAT_EQ(uv.y1, 1.0f);
}

TEST(SliceSpriteTest, QuadCornersRunClockwiseFromTheTopLeft) {
    std::vector<UiQuad> quads;
    // The panel still has its borders here, but SpriteQuad maps the whole 40 x 40 block onto one
    // quad.
    SpriteQuad(Panel(), {1, 2, 3, 4}, Color::White(), quads);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].corners[0], Vector2(1, 2));
    EXPECT_EQ(quads[0].corners[1], Vector2(4, 2));
    EXPECT_EQ(quads[0].corners[2], Vector2(4, 6));
    EXPECT_EQ(quads[0].corners[3], Vector2(1, 6));
    EXPECT_EQ(quads[0].uv[1], Vector2(0.6f, 0.2f));
    EXPECT_EQ(quads[0].uv[3], Vector2(0.2f, 1.0f));
}

}  // namespace
