/*
 * Shrinks a panel to the play field's column by passing its parent's size, narrowed by the field's
 * share of the window, to FitInCanvas; without a parent rect it does nothing.
 */
#include "scenes/minigame/FitInPlayField.h"

#include "minigame/SceneContentsHolder.h"
#include "platform/canvas/RectTransform.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Screen.h"
#include "scenes/main/FitInCanvas.h"

Vector2 FitInPlayField::FieldRoom(Vector2 room) {
    const int width = Screen::width();
    if (width <= 0) {
        return room;  // a minimised window: nothing to measure against
    }
    const float share =
        static_cast<float>(Brisko::MiniGame::SceneContentsHolder::FieldWidth()) / width;
    // Only the width narrows: a 600 pixel field in a 1000 pixel window turns {1200, 800} into
    // {720, 800}.
    return {room.x * share, room.y};
}

void FitInPlayField::Apply() {
    RectTransform* panel = gameObject().GetComponent<RectTransform>();
    RectTransform* parent = panel != nullptr ? panel->parentRect() : nullptr;
    if (parent == nullptr) {
        return;
    }
    const Vector2 room = FieldRoom(parent->rect().size());
    transform().SetLocalScale(Vector3(FitInCanvas::ScaleFor(panel->rect().size(), room, margin)));
}
