/*
 * Collects the window rectangles of the active parts each frame and hands the area left around
 * them to ViewFit. Unset or inactive parts take up no room.
 */
#include "ui/menu/HudFreeArea.h"

#include "core/ViewFit.h"
#include "platform/canvas/RectTransform.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Screen.h"

void HudFreeArea::LateUpdate() {
    std::vector<ViewFit::Area>& shown = _shown;
    shown.clear();
    for (const Ref<RectTransform>& part : parts) {
        if (part && part->gameObject().activeInHierarchy()) {
            const Rect r = part->WindowRect();
            shown.push_back({{r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}});
        }
    }
    // The banner's strip at the bottom is no room for the block either.
    const Vector2 window{static_cast<float>(Screen::width()),
                         static_cast<float>(Screen::height() - Screen::bottomInset())};
    // With a window of no size, or one the inset covers fully, the last reported area stays.
    if (window.x > 0 && window.y > 0) {
        ViewFit::SetFreeArea(ViewFit::FreeAreaAround(window, shown));
    }
}
