/*
 * Works out how far a menu piece must shrink to fit its parent and, for the side panel, which edge
 * it hangs from. Apply runs in every LateUpdate but lays out only when the parent's size differs
 * from the one last fitted, which starts at -1 × -1 so that the first pass goes through. The
 * arithmetic is kept apart from the objects, in ScaleFor and PlacementFor.
 */
#include "scenes/main/MenuPlacement.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/RectTransform.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace {

/// A scale for `available` units of room for `needed` units: at most 1, never zero or less.
float Shrink(float available, float needed) {
    // Written as a negation so that a NaN width also keeps the authored size.
    if (!(needed > 0) || !std::isfinite(available)) {
        return 1;
    }
    // Negative room ends at 0.25 too.
    return std::clamp(available / needed, 0.25f, 1.0f);
}

}  // namespace

float FitLeftOf::ScaleFor(float width, float left, float room, float reservedRight) {
    if (!(room > 0)) {
        return 1;  // a minimised window: keep the authored size
    }
    return Shrink(room - left - reservedRight, width);
}

void FitLeftOf::Apply() {
    RectTransform* element = gameObject().GetComponent<RectTransform>();
    RectTransform* parent = element != nullptr ? element->parentRect() : nullptr;
    if (parent == nullptr) {
        return;
    }
    const Vector2 room = parent->rect().size();
    // Changing the element's size or the public fields alone does not cause a new fit.
    if (room == _fittedRoom) {
        return;
    }
    _fittedRoom = room;
    const float scale =
        ScaleFor(element->rect().width, element->anchoredPosition().x, room.x, reservedRight);
    transform().SetLocalScale(Vector3(scale, scale, 1));
}

SidePanelPlacement::Placement SidePanelPlacement::PlacementFor(Vector2 panel, Vector2 room) const {
    Placement placement;
    if (!(room.x > 0) || !(room.y > 0)) {
        return placement;
    }
    // A square room counts as upright.
    placement.beside = room.x > room.y;
    if (placement.beside) {
        // With the defaults, a room 2300 wide leaves 1150 - 380 - 60 = 710.
        const float width = room.x / 2 - columnHalfWidth - 2 * margin;
        const float height = room.y - 2 * margin;
        placement.scale = std::min(Shrink(width, panel.x), Shrink(height, panel.y));
    } else {
        const float height = room.y / 2 - columnBottom - bottom - gap;
        const float width = room.x - 2 * margin;
        placement.scale = std::min(Shrink(width, panel.x), Shrink(height, panel.y));
    }
    return placement;
}

void SidePanelPlacement::Apply() {
    RectTransform* element = gameObject().GetComponent<RectTransform>();
    RectTransform* parent = element != nullptr ? element->parentRect() : nullptr;
    if (parent == nullptr) {
        return;
    }
    const Vector2 room = parent->rect().size();
    if (room == _fittedRoom) {
        return;
    }
    _fittedRoom = room;
    const Vector2 size = element->rect().size();
    const Placement placement = PlacementFor(size, room);
    if (placement.beside) {
        element->SetLayout({1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-margin, 0}, size);
    } else {
        element->SetLayout({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, bottom}, size);
    }
    transform().SetLocalScale(Vector3(placement.scale, placement.scale, 1));
}
