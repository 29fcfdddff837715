/*
 * Gives graphics their rectangle, their canvas and their final colour.
 */
#include "platform/canvas/Graphic.h"

#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"
#include "platform/engine/GameObject.h"

void Graphic::Awake() {
    RectTransform::Of(gameObject());
}

RectTransform& Graphic::rectTransform() const {
    // Checked on each call, since an emptied reference has to be looked up again.
    if (RectTransform* cached = _rect.Get()) {
        return *cached;
    }
    RectTransform& rect = RectTransform::Of(gameObject());
    _rect = Ref<RectTransform>(&rect);
    return rect;
}

Canvas* Graphic::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

Color Graphic::DrawColor(float groupAlpha) const {
    // The alphas multiply, so one factor of 0 hides the graphic whatever the others are.
    return {color.r * _tint.r, color.g * _tint.g, color.b * _tint.b,
            color.a * _tint.a * _tintAlpha * groupAlpha};
}
