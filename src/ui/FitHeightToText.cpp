#include "ui/FitHeightToText.h"

#include <algorithm>

#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/engine/GameObject.h"
#include "platform/gfx/TextLayout.h"
#include "ui/ComfortSettings.h"

namespace {

/// Lines measured in canvas units come out a little apart from the same lines drawn in
/// window pixels; this share of a line keeps a box from being a rounding pixel short.
constexpr float kSlackLines = 0.25f;

}  // namespace

FitHeightToText& FitHeightToText::Add(RectTransform& box, Text& text, float inset) {
    FitHeightToText& fit = box.gameObject().AddComponent<FitHeightToText>();
    fit._text = &text;
    fit._inset = inset;
    fit._height = box.sizeDelta().y;
    fit._offset = box.anchoredPosition().y;
    Ref<FitHeightToText> self(&fit);
    fit._changed = EventSubscription<>(ComfortSettings::Changed, [self] {
        if (self) {
            self->Apply();
        }
    });
    fit.Apply();
    return fit;
}

float FitHeightToText::NeededHeight(const Text& text, float scale, float inset) {
    if (text.text.empty() || !(text.fontSize > 0)) {
        return 0;
    }
    TextSettings settings;
    settings.fontSize = text.fontSize * scale;
    settings.rectSize = text.rectTransform().rect().size();
    settings.wrap = text.wrap;
    settings.richText = text.supportRichText;
    settings.bold = text.fontStyle == FontStyle::Bold;
    settings.lineSpacing = text.lineSpacing;
    const float lines = TextLayout::PreferredSize(text.text, settings).y;
    return lines + settings.fontSize * kSlackLines + 2 * inset;
}

void FitHeightToText::OnDestroy() {
    _changed.Reset();
}

void FitHeightToText::Apply() {
    const Text* text = _text.Get();
    if (text == nullptr) {
        return;
    }
    RectTransform& box = RectTransform::Of(gameObject());
    const float scale = Text::sizeScale > 1 ? Text::sizeScale : 1.0f;
    // At the laid-out height first, so the text's width is the one it is laid out at.
    box.SetSizeDelta({box.sizeDelta().x, _height});
    box.SetAnchoredPosition({box.anchoredPosition().x, _offset});
    if (!(scale > 1)) {
        return;
    }
    const float height = std::max(_height, NeededHeight(*text, scale, _inset));
    // The top edge stays where it was laid out.
    const float drop = (height - _height) * (1 - box.pivot().y);
    box.SetSizeDelta({box.sizeDelta().x, height});
    box.SetAnchoredPosition({box.anchoredPosition().x, _offset - drop});
}
