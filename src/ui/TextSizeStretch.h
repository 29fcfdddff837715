#pragma once
// Room for larger text in a layout of fixed boxes: an element that grows with the text size.

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

class RectTransform;

/// Keeps an element's height, and its vertical distance from its anchor, at their laid-out
/// values times the player's text size, so a caption or value inside it is drawn at that size
/// instead of shrinking back to fit. Put on every element of a stack (a panel, its rows, the
/// boxes in each row), the stack grows as one and its pieces keep apart.
class TextSizeStretch final : public Component {
public:
    /// Takes `rect`'s layout as it stands as the one at 100 % and applies the text size now
    /// and after every change of it.
    static TextSizeStretch& Add(RectTransform& rect);

protected:
    bool WantsFrameCallbacks() const override { return false; }
    void OnDestroy() override;

private:
    void Apply();

    float _height = 0;
    float _offset = 0;
    EventSubscription<> _changed;
};
