/*
 * Refits the gallery's panes each time the window is resized. Awake fetches the scaler and
 * subscribes Apply to the resize event; OnDestroy must unsubscribe, because the callback holds a
 * bare pointer to this component.
 */
#include "scenes/gallery/GalleryFit.h"

#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/RectTransform.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Screen.h"

void GalleryFit::Awake() {
    scaler = gameObject().GetComponent<CanvasScaler>();
    _resized = Screen::resized.Subscribe([this](int width, int height) { Apply(width, height); });
}

void GalleryFit::OnDestroy() {
    Screen::resized.Unsubscribe(_resized);
}

void GalleryFit::Apply(int width, int height) {
    CanvasScaler* s = scaler.Get();
    if (s == nullptr || width <= 0 || height <= 0) {
        return;  // a minimised window has no shape: keep the last arrangement
    }
    const Arrangement& chosen = height > width ? tall : wide;
    // Phrased as a negation so that NaN is turned away along with zero and negative sizes, before
    // the division below.
    if (!(chosen.size.x > 0) || !(chosen.size.y > 0)) {
        return;
    }
    s->referenceResolution = chosen.size;
    float windowAspect = static_cast<float>(width) / static_cast<float>(height);
    // 0 matches the width and 1 the height. A 1024 x 768 window has aspect 1.33, below the 1.78 of
    // a 1280 x 720 arrangement, so the width decides.
    s->matchWidthOrHeight = windowAspect < chosen.size.x / chosen.size.y ? 0.0f : 1.0f;
    if (RectTransform* c = content.Get()) {
        c->SetSizeDelta(chosen.size);
    }
    if (RectTransform* c = column.Get()) {
        // The offset is measured downwards but anchored positions grow upwards, hence the minus
        // sign.
        c->SetAnchoredPosition({chosen.columnTopLeft.x, -chosen.columnTopLeft.y});
    }
}
