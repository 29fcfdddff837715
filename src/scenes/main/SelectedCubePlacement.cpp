/*
 * Chooses between two places for the picture's slot by working out, in window pixels, how much
 * room each leaves free. Apply runs on enabling and again every late update, gathers the areas of
 * the visible pieces, and lets TopIsRoomier compare the two places. The layout is touched only on
 * the first placement or when the answer changes.
 */
#include "scenes/main/SelectedCubePlacement.h"

#include <algorithm>

#include "platform/canvas/RectTransform.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Screen.h"

namespace {

constexpr float kSide = 180;
// At the left edge, centred in height, growing out of the edge.
constexpr Vector2 kSideAnchor{0, 0.5f};
constexpr Vector2 kSidePosition{130, 0};
// Right-aligned with the pause button, below the pass button's row (which ends 214 units
// down), growing out of its centre.
constexpr Vector2 kTopAnchor{1, 1};
constexpr Vector2 kTopPosition{-40, -226};

// The diameter of the largest circle that fits in the area: 600 by 900 pixels gives 600.
float Circle(const ViewFit::Area& a) {
    return std::min(a.max.x - a.min.x, a.max.y - a.min.y);
}

}  // namespace

bool SelectedCubePlacement::TopIsRoomier(Vector2 window, std::vector<ViewFit::Area>& others,
                                         const ViewFit::Area& side, const ViewFit::Area& top) {
    // The candidate takes one extra slot at the end of the caller's list, is swapped for the other
    // place, and is removed again, so the list comes back unchanged.
    others.push_back(side);
    const float atTheSide = Circle(ViewFit::FreeAreaAround(window, others));
    others.back() = top;
    const float atTheTop = Circle(ViewFit::FreeAreaAround(window, others));
    others.pop_back();
    // The top must win by more than half a pixel, so a tie or a rounding difference goes to the
    // side.
    return atTheTop > atTheSide + 0.5f;
}

void SelectedCubePlacement::Apply() {
    RectTransform& slot = RectTransform::Of(gameObject());
    RectTransform* canvas = slot.parentRect();
    if (canvas == nullptr || !(canvas->rect().width > 0) || !(canvas->rect().height > 0)) {
        return;  // a minimised window has no shape: keep the place
    }
    // Both places in window pixels, from the canvas's own.
    const Rect room = canvas->WindowRect();
    // Window pixels per canvas unit, taken from the width and used for heights too. A canvas 800
    // units wide shown over 1200 pixels gives 1.5, so the 180-unit slot measures 270 pixels.
    const float k = room.width / canvas->rect().width;
    const float size = kSide * k;
    const float sideLeft = room.xMin() + kSidePosition.x * k;
    const float middle = room.yMin() + room.height * 0.5f;
    const ViewFit::Area side{{sideLeft, middle - size / 2}, {sideLeft + size, middle + size / 2}};
    const float topRight = room.xMax() + kTopPosition.x * k;
    // Canvas positions grow upwards and window positions downwards, hence the minus: -226 units at
    // 1.5 lands 339 pixels below the canvas's top.
    const float topTop = room.yMin() - kTopPosition.y * k;
    const ViewFit::Area top{{topRight - size, topTop}, {topRight, topTop + size}};
    _shown.clear();
    for (const Ref<RectTransform>& other : others) {
        if (other && other->gameObject().activeInHierarchy()) {
            const Rect r = other->WindowRect();
            _shown.push_back({{r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}});
        }
    }
    const Vector2 window{static_cast<float>(Screen::width()),
                         static_cast<float>(Screen::height() - Screen::bottomInset())};
    const bool atTheTop = window.x > 0 && window.y > 0 && TopIsRoomier(window, _shown, side, top);
    // _placed lets the first pass through even when the answer equals the initial false of
    // _atTheTop.
    if (_placed && atTheTop == _atTheTop) {
        return;
    }
    _placed = true;
    _atTheTop = atTheTop;
    if (atTheTop) {
        slot.SetLayout(kTopAnchor, kTopAnchor, kTopAnchor, kTopPosition, {kSide, kSide});
    } else {
        slot.SetLayout(kSideAnchor, kSideAnchor, kSideAnchor, kSidePosition, {kSide, kSide});
    }
    if (picture) {
        picture->SetPivot(atTheTop ? Vector2{0.5f, 0.5f} : Vector2{0, 0.5f});
    }
}
