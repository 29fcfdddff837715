#include "scenes/main/CompendiumLayout.h"

#include <algorithm>

#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/engine/GameObject.h"
#include "scenes/main/UiKit.h"

namespace {

constexpr Vector2 kTopLeft{0, 1};
constexpr Vector2 kTopRight{1, 1};
constexpr Vector2 kTop{0.5f, 1};
constexpr Vector2 kBottomLeft{0, 0};
constexpr Vector2 kBottomRight{1, 0};
constexpr Vector2 kBottom{0.5f, 0};

constexpr float kMargin = 24;
constexpr float kGap = 16;
constexpr float kIconSide = 120;
constexpr float kCloseSide = 64;
constexpr float kArrowSide = 72;
constexpr Vector2 kPillSize{192, 64};
constexpr float kQualityTextHeight = 34;
constexpr Vector2 kCurrencySize{230, 52};
constexpr float kCountHeight = 34;
constexpr float kLockedBoxHeight = 130;
constexpr int kSlotCount = 16;
constexpr float kLargestPitch = 150;
// The share of a slot's pitch its frame takes; the rest is the gap between slots.
constexpr float kSlotShare = 0.89f;

// An element whose pivot is its anchor, `position` from there.
void Place(const Ref<RectTransform>& rect, Vector2 anchor, Vector2 position, Vector2 size) {
    if (rect) {
        rect->SetLayout(anchor, anchor, anchor, position, size);
    }
}

}  // namespace

void CompendiumLayout::LateUpdate() {
    if (RectTransform* page = gameObject().GetComponent<RectTransform>()) {
        if (page->rect().size() != _laidOutFor) {
            Apply();
        }
    }
    if (familyNameText && familyNameText->text != _fittedName) {
        FitName();
    }
}

void CompendiumLayout::FitName() {
    if (!familyNameText) {
        return;
    }
    _fittedName = familyNameText->text;
    familyNameText->fontSize = familyNameSize;
    kit::FitLine(*familyNameText, kit::kSmallSize);
}

void CompendiumLayout::Apply() {
    RectTransform* page = gameObject().GetComponent<RectTransform>();
    if (page == nullptr) {
        return;
    }
    const Vector2 size = page->rect().size();
    _laidOutFor = size;
    const bool wide = size.x >= kWideLayoutMinWidth;

    // Header: the family's icon at the left, the close button at the right, the name, its
    // quality pill and the quality's name in the middle; in a wide page the coins and
    // fragments stand left of the close button, in a tall one they get a row of their own.
    Place(icon, kTopLeft, {kMargin, -kMargin}, {kIconSide, kIconSide});
    Place(close, kTopRight, {-kMargin, -kMargin}, {kCloseSide, kCloseSide});
    const float sideColumn =
        wide ? kMargin + kCurrencySize.x + kGap + kCloseSide + kMargin : kMargin + kIconSide + kGap;
    const float nameWidth = size.x - 2 * sideColumn;
    Place(familyName, kTop, {0, -kMargin}, {nameWidth, 56});
    const float pillTop = -kMargin - 56 - 8;
    for (const Ref<RectTransform>& banner : qualityBanners) {
        Place(banner, kTop, {0, pillTop}, kPillSize);
    }
    const float qualityTop = pillTop - kPillSize.y - 4;
    Place(qualityText, kTop, {0, qualityTop}, {nameWidth, kQualityTextHeight});
    float headerBottom = -qualityTop + kQualityTextHeight + kGap;
    if (wide) {
        const float x = -(kMargin + kCloseSide + kGap);
        Place(coins, kTopRight, {x, -kMargin}, kCurrencySize);
        Place(fragments, kTopRight, {x, -kMargin - kCurrencySize.y - 8}, kCurrencySize);
    } else {
        const float top = -headerBottom;
        Place(coins, kTop, {-kCurrencySize.x * 0.5f - kGap, top}, kCurrencySize);
        Place(fragments, kTop, {kCurrencySize.x * 0.5f + kGap, top}, kCurrencySize);
        headerBottom += kCurrencySize.y + kGap;
    }

    // Footer: the family's count and the whole collection's, the page arrows at either side
    // of them in a tall page.
    const float totalBottom = kMargin;
    const float familyBottom = totalBottom + kCountHeight + 6;
    const float footerTop = familyBottom + kCountHeight + kGap;
    const float arrowRoom = kMargin + kArrowSide + kGap;
    const float countWidth = size.x - 2 * arrowRoom;
    Place(totalCount, kBottom, {0, totalBottom}, {countWidth, kCountHeight});
    Place(familyCount, kBottom, {0, familyBottom}, {countWidth, kCountHeight});

    // The grid: as large as fits between the header and the footer, with room at the sides
    // for the arrows in a wide page and room above for the locked message in either.
    const int columns = wide ? 8 : 4;
    const int rows = kSlotCount / columns;
    const float gridRoomWidth = size.x - 2 * (wide ? arrowRoom : kMargin);
    const float gridRoomHeight = size.y - headerBottom - footerTop - kLockedBoxHeight - kGap;
    const float pitch =
        std::max(1.0f, std::min({kLargestPitch, gridRoomWidth / static_cast<float>(columns),
                                 gridRoomHeight / static_cast<float>(rows)}));
    const Vector2 gridSize{pitch * static_cast<float>(columns), pitch * static_cast<float>(rows)};
    // The locked box and the grid, as one block, stand in the middle of the room they have.
    const float blockHeight = kLockedBoxHeight + kGap + gridSize.y;
    const float room = size.y - headerBottom - footerTop;
    const float blockTop = -headerBottom - std::max(0.0f, (room - blockHeight) * 0.5f);
    const float gridTop = blockTop - kLockedBoxHeight - kGap;
    Place(grid, kTop, {0, gridTop}, gridSize);
    const float lockedWidth = std::min(size.x - 2 * kMargin, std::max(gridSize.x, 640.0f));
    Place(lockedBox, kTop, {0, blockTop}, {lockedWidth, kLockedBoxHeight});
    Place(lockedVeil, kTop, {0, gridTop + 8}, gridSize + Vector2{16, 16});

    const float side = pitch * kSlotShare;
    for (size_t i = 0; i < slots.size(); ++i) {
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        Place(slots[i], kTopLeft,
              {(static_cast<float>(column) + 0.5f) * pitch - side * 0.5f,
               -(static_cast<float>(row) + 0.5f) * pitch + side * 0.5f},
              {side, side});
    }
    if (highlight) {
        highlight->SetSizeDelta({side * 1.3f, side * 1.3f});
    }

    if (wide) {
        const float arrowY = gridTop - gridSize.y * 0.5f + kArrowSide * 0.5f;
        Place(previous, kTopLeft, {kMargin, arrowY}, {kArrowSide, kArrowSide});
        Place(next, kTopRight, {-kMargin, arrowY}, {kArrowSide, kArrowSide});
    } else {
        const float y = kMargin + (kCountHeight * 2 + 6 - kArrowSide) * 0.5f;
        Place(previous, kBottomLeft, {kMargin, y}, {kArrowSide, kArrowSide});
        Place(next, kBottomRight, {-kMargin, y}, {kArrowSide, kArrowSide});
    }
    FitName();
}
