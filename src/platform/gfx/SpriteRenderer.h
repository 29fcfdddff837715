#pragma once
// Draws a sprite as a flat picture in the scene (the mini-game's ships, enemies and shots).

#include <memory>

#include "platform/engine/Math.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/Texture.h"

/// A quad in its object's x-y plane, sized by the sprite's rect over its pixels per unit and
/// placed by its pivot. Sprites draw after the cubes, lowest sorting order first.
class SpriteRenderer final : public Drawable {
public:
    SpriteRenderer() : Drawable(Kind::Sprite) {}

    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    /// Lower orders are drawn first (further back); equal orders in enabling order.
    int sortingOrder = 0;
    /// Sprites at or below this order are backdrops: their camera draws them before anything
    /// else (cubes included), so they lie behind the whole scene wherever they stand.
    static constexpr int kBackdropOrder = -1000;
    bool flipX = false;
    bool flipY = false;
    /// Optional look (greyscale, extra tint); null: the sprite's texture as it is.
    std::shared_ptr<Material> material;

    /// The sprite's size in world units before the object's scale (zero without a sprite).
    Vector2 size() const;
    /// The quad's placement in the object's space: scale to the size and offset by the pivot.
    Matrix4 LocalQuadMatrix() const;

protected:
    bool WantsFrameCallbacks() const override { return false; }
};
