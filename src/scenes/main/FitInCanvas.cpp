/*
 * Scales a panel down until it and its margin fit the parent rect, working only when a size or the
 * margin has changed.
 */
#include "scenes/main/FitInCanvas.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/RectTransform.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

float FitInCanvas::ScaleFor(Vector2 panel, Vector2 room, float margin) {
    const float width = panel.x + 2 * margin;
    const float height = panel.y + 2 * margin;
    // The comparisons are negated so that a NaN size ends here too.
    if (!(width > 0) || !(height > 0) || !(room.x > 0) || !(room.y > 0)) {
        return 1;  // nothing to fit, or a minimised window: keep the authored size
    }
    // A 740 × 420 panel with margin 32 needs 804 × 484; in a 603 × 1000 room the width decides:
    // 603 / 804 = 0.75.
    const float scale = std::min({1.0f, room.x / width, room.y / height});
    return std::isfinite(scale) ? scale : 1.0f;
}

void FitInCanvas::Apply() {
    RectTransform* panel = gameObject().GetComponent<RectTransform>();
    RectTransform* parent = panel != nullptr ? panel->parentRect() : nullptr;
    if (parent == nullptr) {
        return;
    }
    const Vector2 size = panel->rect().size();
    const Vector2 room = parent->rect().size();
    if (size == _fittedPanel && room == _fittedRoom && margin == _fittedMargin) {
        return;
    }
    _fittedPanel = size;
    _fittedRoom = room;
    _fittedMargin = margin;
    transform().SetLocalScale(Vector3(ScaleFor(size, room, margin)));
}
