#pragma once
// What the interface asks the renderer to draw in one frame, in drawing order.

#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/gfx/Texture.h"

/// One textured (or plain) quad of the interface, in window pixels (origin top-left, y down).
struct UiQuad {
    /// Corners in window pixels: top-left, top-right, bottom-right, bottom-left.
    Vector2 corners[4];
    /// Texture coordinates of the same corners (0..1, top-left origin).
    Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::shared_ptr<Texture> texture;  // null: plain colour
    Color color;
    bool greyscale = false;
    /// Scissor rectangle in window pixels (x, y, width, height); width < 0: none.
    Vector4 clip{0, 0, -1, -1};
};

/// Quads in back-to-front order for one frame. Sliced sprites arrive already split into nine.
class UiDrawList {
public:
    void Clear() { _quads.clear(); }
    void Add(const UiQuad& quad) { _quads.push_back(quad); }
    const std::vector<UiQuad>& quads() const { return _quads; }

private:
    std::vector<UiQuad> _quads;
};
