/*
 * Scales an element's height and vertical offset from the values Add recorded. Apply multiplies
 * those stored values, not the current ones, so repeated text size changes do not compound.
 */
#include "ui/TextSizeStretch.h"

#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "ui/ComfortSettings.h"

TextSizeStretch& TextSizeStretch::Add(RectTransform& rect) {
    TextSizeStretch& stretch = rect.gameObject().AddComponent<TextSizeStretch>();
    // Read before Apply overwrites both values.
    stretch._height = rect.sizeDelta().y;
    stretch._offset = rect.anchoredPosition().y;
    Ref<TextSizeStretch> self(&stretch);
    stretch._changed = EventSubscription<>(ComfortSettings::Changed, [self] {
        if (self) {
            self->Apply();
        }
    });
    stretch.Apply();
    return stretch;
}

void TextSizeStretch::OnDestroy() {
    _changed.Reset();
}

void TextSizeStretch::Apply() {
    RectTransform& rect = RectTransform::Of(gameObject());
    // Scales below 1 count as 1. At 1.5, height 40 and offset -100 become 60 and -150.
    const float scale = Text::sizeScale > 1 ? Text::sizeScale : 1.0f;
    rect.SetSizeDelta({rect.sizeDelta().x, _height * scale});
    rect.SetAnchoredPosition({rect.anchoredPosition().x, _offset * scale});
}
