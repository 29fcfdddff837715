/*
 * Builds textured quads by mapping a sprite's texel rectangle onto a screen rectangle, with
 * texture coordinates being texels divided by the texture size. A sliced sprite has both
 * rectangles cut at its borders into three columns and three rows, held as four grid lines per
 * axis, and each cell with an area becomes a quad. Both functions append to the caller's list and
 * leave its earlier quads alone.
 */
#include "platform/gfx/SliceSprite.h"

#include <algorithm>

namespace {

// Corners run top left, top right, bottom right, bottom left, and each uv entry belongs to the
// corner of the same index.
UiQuad MakeQuad(const std::shared_ptr<Texture>& texture, float x0, float y0, float x1, float y1,
                float u0, float v0, float u1, float v1, const Color& color) {
    UiQuad quad;
    quad.corners[0] = {x0, y0};
    quad.corners[1] = {x1, y0};
    quad.corners[2] = {x1, y1};
    quad.corners[3] = {x0, y1};
    quad.uv[0] = {u0, v0};
    quad.uv[1] = {u1, v0};
    quad.uv[2] = {u1, v1};
    quad.uv[3] = {u0, v1};
    quad.texture = texture;
    quad.color = color;
    return quad;
}

// Texture size as floats; a sprite without a texture maps its rect onto a unit square.
Vector2 TextureSize(const Sprite& sprite) {
    // The floor of 1 keeps the later divisions by this size away from zero when the rect is empty.
    if (sprite.texture == nullptr) {
        return {std::max(sprite.rect.z, 1.0f), std::max(sprite.rect.w, 1.0f)};
    }
    return {static_cast<float>(sprite.texture->width()),
            static_cast<float>(sprite.texture->height())};
}

}  // namespace

void SpriteQuad(const Sprite& sprite, const Vector4& rect, const Color& color,
                std::vector<UiQuad>& out) {
    Vector2 size = TextureSize(sprite);
    out.push_back(MakeQuad(sprite.texture, rect.x, rect.y, rect.x + rect.z, rect.y + rect.w,
                           sprite.rect.x / size.x, sprite.rect.y / size.y,
                           (sprite.rect.x + sprite.rect.z) / size.x,
                           (sprite.rect.y + sprite.rect.w) / size.y, color));
}

void SliceSprite(const Sprite& sprite, const Vector4& rect, const Color& color, float borderScale,
                 std::vector<UiQuad>& out) {
    if (!sprite.IsSliced()) {
        SpriteQuad(sprite, rect, color, out);
        return;
    }
    Vector2 size = TextureSize(sprite);
    // Borders are stored left, bottom, right, top; on screen y grows downwards.
    float left = sprite.border.x * borderScale;
    float bottom = sprite.border.y * borderScale;
    float right = sprite.border.z * borderScale;
    float top = sprite.border.w * borderScale;
    float width = std::max(rect.z, 0.0f);
    float height = std::max(rect.w, 0.0f);
    // Borders of 30 and 10 in a width of 20 shrink by 20 / 40 to 15 and 5, so they meet without
    // overlapping.
    if (left + right > width && left + right > 0) {
        float shrink = width / (left + right);
        left *= shrink;
        right *= shrink;
    }
    if (top + bottom > height && top + bottom > 0) {
        float shrink = height / (top + bottom);
        top *= shrink;
        bottom *= shrink;
    }
    const float xs[4] = {rect.x, rect.x + left, rect.x + width - right, rect.x + width};
    const float ys[4] = {rect.y, rect.y + top, rect.y + height - bottom, rect.y + height};
    const Vector4& r = sprite.rect;
    // The texture cuts use the unscaled borders, so a shrunken corner still shows its whole
    // picture, only smaller.
    const float us[4] = {r.x / size.x, (r.x + sprite.border.x) / size.x,
                         (r.x + r.z - sprite.border.z) / size.x, (r.x + r.z) / size.x};
    const float vs[4] = {r.y / size.y, (r.y + sprite.border.w) / size.y,
                         (r.y + r.w - sprite.border.y) / size.y, (r.y + r.w) / size.y};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (xs[column + 1] - xs[column] <= 0 || ys[row + 1] - ys[row] <= 0) {
                continue;
            }
            out.push_back(MakeQuad(sprite.texture, xs[column], ys[row], xs[column + 1], ys[row + 1],
                                   us[column], vs[row], us[column + 1], vs[row + 1], color));
        }
    }
}
