#pragma once
// Draws its object as a unit cube (edge 1, centred on the object) with a picture on every face.

#include <memory>

#include "platform/engine/Math.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/Material.h"

/// Each face shows the same rectangle of the material's texture: one tile of a design atlas,
/// or the whole texture. Cubes sharing a material are drawn together in one call.
class CubeRenderer final : public Drawable {
public:
    CubeRenderer() : Drawable(Kind::Cube) {}

    std::shared_ptr<Material> material;
    /// The texture rectangle on each face: u, v, width, height (0..1, top-left origin).
    Vector4 uvRect = FullUvRect();
    /// This cube's own tint, on top of the material's colour.
    Color color = Color::White();

    /// The rectangle covering the whole texture.
    static constexpr Vector4 FullUvRect() { return {0, 0, 1, 1}; }
    /// The rectangle of tile `index` in an atlas of `columns` x `rows` equal tiles, counted
    /// left to right from the top row.
    static Vector4 AtlasTileRect(int index, int columns, int rows);
    /// Shows a tile of an atlas of equal tiles on every face.
    void SetTile(int index, int columns, int rows) { uvRect = AtlasTileRect(index, columns, rows); }

protected:
    bool WantsFrameCallbacks() const override { return false; }
};
