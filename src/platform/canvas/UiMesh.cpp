/*
 * Places element rectangles in the window. An ElementToWindow copies the element's matrix and the
 * window height when built, so it must be made anew after either changes; AddElementQuad maps the
 * four corners through it.
 */
#include "platform/canvas/UiMesh.h"

#include <cmath>

#include "platform/canvas/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/input/Screen.h"

ElementToWindow::ElementToWindow(const RectTransform& rect)
    : _toWorld(rect.transform().localToWorldMatrix()),
      _windowHeight(static_cast<float>(Screen::height())) {}

Vector2 ElementToWindow::operator()(Vector2 local) const {
    Vector4 world = _toWorld * Vector4(local, 0, 1);
    // World y runs up from the bottom edge: at height 1080, y = 1000 becomes 80.
    return {world.x, _windowHeight - world.y};
}

float ElementToWindow::verticalScale() const {
    // Column 1 is the image of the local y axis, so its length gives the scale whatever the
    // rotation.
    return glm::length(Vector3(_toWorld[1]));
}

void AddElementQuad(UiDrawList& list, const ElementToWindow& map, const ElementQuad& quad) {
    const Rect& r = quad.local;
    if (!(r.width > 0) || !(r.height > 0)) {
        return;
    }
    UiQuad q;
    // Corners and texture coordinates both run top-left, top-right, bottom-right, bottom-left;
    // yMax pairs with the top because local y points up.
    q.corners[0] = map({r.xMin(), r.yMax()});
    q.corners[1] = map({r.xMax(), r.yMax()});
    q.corners[2] = map({r.xMax(), r.yMin()});
    q.corners[3] = map({r.xMin(), r.yMin()});
    q.uv[0] = {quad.uv.left, quad.uv.top};
    q.uv[1] = {quad.uv.right, quad.uv.top};
    q.uv[2] = {quad.uv.right, quad.uv.bottom};
    q.uv[3] = {quad.uv.left, quad.uv.bottom};
    q.texture = quad.texture;
    q.color = quad.color;
    q.greyscale = quad.greyscale;
    list.Add(q);
}
