#pragma once
// Keeps pieces of the main menu clear of each other on every window shape: the top row's left
// element shrinks to leave the right corner free, and a side panel moves beside the menu's
// column in a landscape window or below it in an upright one.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

/// On an element anchored at its parent's top-left corner: shrinks it (never enlarges it) so
/// that it ends before the `reservedRight` units at the right edge of its parent.
class FitLeftOf final : public Component {
public:
    float reservedRight = 0;

    /// The scale of an element `width` wide starting `left` units in, in a parent `room` wide.
    static float ScaleFor(float width, float left, float room, float reservedRight);

protected:
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply();
    Vector2 _fittedRoom{-1, -1};
};

/// On a panel of the main menu. In a landscape parent it sits at the right edge, halfway up,
/// beside the menu's central column (`columnHalfWidth` either side of the centre); in an
/// upright one it sits centred below the column, between `bottom` units above the lower edge
/// and `columnBottom` units below the centre. It shrinks (never grows) to fit either place.
class SidePanelPlacement final : public Component {
public:
    float columnHalfWidth = 380;
    float columnBottom = 192;
    float bottom = 0;
    /// Room kept beside the panel in a landscape parent.
    float margin = 30;
    /// Room kept above the panel in an upright parent.
    float gap = 10;

    struct Placement {
        bool beside = false;
        float scale = 1;
    };
    /// Where a panel of `panel` units goes in a parent of `room` units.
    Placement PlacementFor(Vector2 panel, Vector2 room) const;

protected:
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply();
    Vector2 _fittedRoom{-1, -1};
};
