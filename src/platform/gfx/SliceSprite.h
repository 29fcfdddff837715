#pragma once
// Turns sprites into interface quads: one quad for a plain sprite, nine for a sliced panel.

#include <vector>

#include "platform/engine/Math.h"
#include "platform/gfx/Texture.h"
#include "platform/gfx/UiDrawList.h"

/// Appends one quad showing the whole sprite stretched over `rect` (x, y, width, height in
/// window pixels, top-left origin).
void SpriteQuad(const Sprite& sprite, const Vector4& rect, const Color& color,
                std::vector<UiQuad>& out);

/// Appends the nine parts of a sliced sprite over `rect`: the corners keep their size (border
/// texels times `borderScale`), the edges stretch along one axis and the centre along both.
/// When the rect is smaller than the borders, they shrink in proportion. Parts of zero size are
/// left out, and a sprite without borders gives the single quad of SpriteQuad.
void SliceSprite(const Sprite& sprite, const Vector4& rect, const Color& color, float borderScale,
                 std::vector<UiQuad>& out);
