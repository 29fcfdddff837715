#pragma once
// An interface picture: a sprite (or a plain colour) over the element's rectangle.

#include <memory>
#include <vector>

#include "platform/canvas/Graphic.h"
#include "platform/gfx/UiDrawList.h"

struct Sprite;

/// How an image covers its rectangle.
enum class ImageType {
    /// The whole sprite stretched over the rectangle.
    Simple,
    /// A sprite with borders drawn in nine parts: the corners keep their size, the edges and
    /// the centre stretch. A sprite without borders is drawn as Simple.
    Sliced,
    /// Only `fillAmount` of the sprite is shown, from the `fillOrigin` side.
    Filled,
};

enum class FillMethod { Horizontal, Vertical };

/// Draws `sprite` tinted by `color`; without a sprite, a plain rectangle of `color`.
class Image final : public Graphic {
public:
    /// Sprite texels per canvas unit at a sprite's default `pixelsPerUnit` of 100.
    static constexpr float kReferencePixelsPerUnit = 100;

    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Sliced;
    /// Simple and filled images keep the sprite's shape, fitted inside the rectangle about
    /// the pivot.
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// 0: fill from the left (or bottom); 1: from the right (or top).
    int fillOrigin = 0;

    /// The shown part of a filled image, 0..1.
    float fillAmount() const { return _fillAmount; }
    /// Clamped to 0..1; a value that is not a number is ignored.
    void SetFillAmount(float amount);
    /// Sizes the element to the sprite's own size in canvas units.
    void SetNativeSize();

    void AddQuads(UiDrawList& list, const Color& drawColor) const override;

private:
    float _fillAmount = 1;
    /// Room for the sprite's quads, kept from frame to frame so a still image allocates nothing.
    mutable std::vector<UiQuad> _quads;
};
