#pragma once
// Room for larger text in a box of wrapped text: the box grows down to the lines it needs.

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

class RectTransform;
class Text;

/// Keeps a box at least as tall as its wrapped text needs at the player's text size, so the
/// text is drawn at that size instead of shrinking back to fit. The box keeps its top edge and
/// grows downwards; it is never made shorter than laid out, so at 100 % it stays as it was.
class FitHeightToText final : public Component {
public:
    /// Takes `box`'s layout as it stands as the one at 100 %; `text` fills the box less
    /// `inset` units on every side. Applies the text size now and after every change of it.
    static FitHeightToText& Add(RectTransform& box, Text& text, float inset);

    /// The height a box needs for `text` drawn `scale` times its own size at the width it has
    /// now, with `inset` units above and below.
    static float NeededHeight(const Text& text, float scale, float inset);

protected:
    bool WantsFrameCallbacks() const override { return false; }
    void OnDestroy() override;

private:
    void Apply();

    Ref<Text> _text;
    float _inset = 0;
    float _height = 0;
    float _offset = 0;
    EventSubscription<> _changed;
};
