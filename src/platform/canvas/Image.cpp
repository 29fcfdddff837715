/*
 * Turns a sprite or a plain colour into quads in window pixels. Drawing works in the element's
 * local rectangle, y upwards, and takes one of three ways: a single quad without a sprite, a
 * cropped quad for a filled image, or the shared sprite helpers for the rest. The helpers' corners
 * are turned upright again before they are mapped to the window.
 */
#include "platform/canvas/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/canvas/RectTransform.h"
#include "platform/canvas/UiMesh.h"
#include "platform/gfx/SliceSprite.h"
#include "platform/gfx/Texture.h"

namespace {

// At 200 pixels per unit the factor is 100 / 200 = 0.5, so 64 texels cover 32 units. The fallback
// of 1 avoids dividing by zero.
float TexelsToUnits(const Sprite& sprite) {
    return sprite.pixelsPerUnit > 0 ? Image::kReferencePixelsPerUnit / sprite.pixelsPerUnit : 1;
}

// The sprite helpers work in y-down rectangles: hand them the local rectangle upside down.
Vector4 Flipped(const Rect& r) {
    // A rectangle from y 10 to 40 becomes one from -40 to -10, so its top edge comes first.
    return {r.x, -r.yMax(), r.width, r.height};
}

// A 2:1 sprite in a 100 by 100 area gets height 50, and a pivot y of 0.5 moves it up by 25. The
// negated tests also turn away sizes that are not a number.
Rect FitAspect(const Rect& area, const Sprite& sprite, Vector2 pivot) {
    if (!(sprite.rect.z > 0) || !(sprite.rect.w > 0) || !(area.width > 0) || !(area.height > 0)) {
        return area;
    }
    float spriteAspect = sprite.rect.z / sprite.rect.w;
    Rect fitted = area;
    if (spriteAspect > area.width / area.height) {
        fitted.height = area.width / spriteAspect;
        fitted.y += (area.height - fitted.height) * pivot.y;
    } else {
        fitted.width = area.height * spriteAspect;
        fitted.x += (area.width - fitted.width) * pivot.x;
    }
    return fitted;
}

// Without a texture the sprite's own size is the divisor, held to at least 1 so it can't be zero.
UvRect SpriteUv(const Sprite& sprite) {
    float w = sprite.texture != nullptr ? static_cast<float>(sprite.texture->width())
                                        : std::max(sprite.rect.z, 1.0f);
    float h = sprite.texture != nullptr ? static_cast<float>(sprite.texture->height())
                                        : std::max(sprite.rect.w, 1.0f);
    const Vector4& r = sprite.rect;
    return {r.x / w, r.y / h, (r.x + r.z) / w, (r.y + r.w) / h};
}

}  // namespace

void Image::SetFillAmount(float amount) {
    // Clamping would let such a value through, as its comparisons are all false.
    if (!std::isnan(amount)) {
        _fillAmount = std::clamp(amount, 0.0f, 1.0f);
    }
}

void Image::SetNativeSize() {
    if (!sprite) {
        return;
    }
    float scale = TexelsToUnits(*sprite);
    RectTransform& rt = rectTransform();
    rt.SetSizeWithCurrentAnchors(0, sprite->rect.z * scale);
    rt.SetSizeWithCurrentAnchors(1, sprite->rect.w * scale);
}

void Image::AddQuads(UiDrawList& list, const Color& drawColor) const {
    const RectTransform& rt = rectTransform();
    ElementToWindow map(rt);
    Rect area = rt.rect();
    bool grey = material == UiMaterial::Greyscale;
    if (!sprite) {
        AddElementQuad(list, map, {area, {}, nullptr, drawColor, grey});
        return;
    }
    if (type == ImageType::Filled) {
        if (preserveAspect) {
            area = FitAspect(area, *sprite, rt.pivot());
        }
        UvRect uv = SpriteUv(*sprite);
        float f = _fillAmount;
        if (fillMethod == FillMethod::Horizontal) {
            // Rectangle and texture area shrink by the same share, so the picture is cropped, not
            // squeezed. At width 200 and a fill of 0.25 from the right, 50 units are shown,
            // starting 150 further along, with the last quarter of the texture.
            float shown = area.width * f;
            float uvShown = (uv.right - uv.left) * f;
            if (fillOrigin == 1) {
                area.x += area.width - shown;
                uv.left = uv.right - uvShown;
            } else {
                uv.right = uv.left + uvShown;
            }
            area.width = shown;
        } else {
            // Texture rows grow downwards while local y grows upwards.
            float shown = area.height * f;
            float uvShown = (uv.bottom - uv.top) * f;
            if (fillOrigin == 1) {
                area.y += area.height - shown;
                uv.bottom = uv.top + uvShown;
            } else {
                uv.top = uv.bottom - uvShown;
            }
            area.height = shown;
        }
        AddElementQuad(list, map, {area, uv, sprite->texture, drawColor, grey});
        return;
    }
    std::vector<UiQuad>& quads = _quads;
    quads.clear();
    if (type == ImageType::Sliced && sprite->IsSliced()) {
        SliceSprite(*sprite, Flipped(area), drawColor, TexelsToUnits(*sprite), quads);
    } else {
        if (preserveAspect) {
            area = FitAspect(area, *sprite, rt.pivot());
        }
        SpriteQuad(*sprite, Flipped(area), drawColor, quads);
    }
    for (UiQuad& q : quads) {
        for (Vector2& corner : q.corners) {
            corner = map({corner.x, -corner.y});
        }
        // Set here because the sprite helpers aren't given the material.
        q.greyscale = grey;
        list.Add(q);
    }
    quads.clear();  // keeps the room, lets go of the texture
}
