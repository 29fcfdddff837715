#pragma once
// Turns rectangles in an element's local space into window-pixel quads for the draw list.

#include <memory>

#include "platform/canvas/Rect.h"
#include "platform/engine/Math.h"
#include "platform/gfx/UiDrawList.h"

class RectTransform;
class Texture;

/// Texture coordinates of a rectangle (0..1, top-left origin of the texture).
struct UvRect {
    float left = 0;
    float top = 0;
    float right = 1;
    float bottom = 1;
};

/// Maps an element's local points (canvas units, y up) to window pixels (y down).
class ElementToWindow {
public:
    explicit ElementToWindow(const RectTransform& rect);
    Vector2 operator()(Vector2 local) const;
    /// Window pixels per local unit along the element's vertical axis.
    float verticalScale() const;

private:
    Matrix4 _toWorld;
    float _windowHeight;
};

/// One quad to add: where, what part of which texture, in what colour.
struct ElementQuad {
    Rect local;
    UvRect uv;
    std::shared_ptr<Texture> texture;
    Color color;
    bool greyscale = false;
};

/// Appends one quad; an empty rectangle adds nothing.
void AddElementQuad(UiDrawList& list, const ElementToWindow& map, const ElementQuad& quad);
