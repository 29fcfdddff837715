/*
 * Tracks which pointer is pressing a control and turns that, with its interactable state, into a
 * tint and a picture on a target graphic. Pointer events record or clear the pointer's id, and
 * UpdateTransition later combines it with the live pointer state to choose the look. Disabling the
 * component forgets the press.
 */
#include "platform/canvas/Selectable.h"

#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Graphic.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"

namespace {

Color Scaled(const Color& c, float by) {
    return {c.r * by, c.g * by, c.b * by, c.a * by};
}

}  // namespace

void Selectable::Awake() {
    RectTransform::Of(gameObject());
    if (!targetGraphic) {
        targetGraphic = Ref<Graphic>(gameObject().GetComponent<Graphic>());
    }
}

void Selectable::OnDisable() {
    _pressPointer = -1;
}

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::StateOf(gameObject()).interactable;
}

bool Selectable::IsPressed() const {
    if (_pressPointer < 0) {
        return false;
    }
    const PointerState* pointer = Input::GetPointer(_pressPointer);
    // The live position is tested, so sliding off the control drops the pressed look and sliding
    // back restores it.
    return pointer != nullptr && pointer->isDown &&
           rectTransform().ContainsWindowPoint(pointer->position);
}

RectTransform& Selectable::rectTransform() const {
    if (RectTransform* cached = _rect.Get()) {
        return *cached;
    }
    RectTransform& rect = RectTransform::Of(gameObject());
    _rect = Ref<RectTransform>(&rect);
    return rect;
}

void Selectable::UpdateTransition(bool groupsAllowInteraction) {
    if (!targetGraphic) {
        // A graphic added after the control still becomes its target.
        targetGraphic = Ref<Graphic>(gameObject().GetComponent<Graphic>());
        if (!targetGraphic) {
            return;
        }
    }
    const Color* state = &colors.normalColor;
    const std::shared_ptr<Sprite>* picture = nullptr;
    // Disabled wins over pressed, even while a pointer is still held on the control.
    if (!interactable || !groupsAllowInteraction) {
        state = &colors.disabledColor;
        picture = &spriteState.disabledSprite;
    } else if (IsPressed()) {
        state = &colors.pressedColor;
        picture = &spriteState.pressedSprite;
    }
    targetGraphic->SetTintColor(Scaled(*state, colors.colorMultiplier));
    if (spriteState.pressedSprite || spriteState.disabledSprite) {
        if (auto* image = dynamic_cast<Image*>(targetGraphic.Get())) {
            if (!_normalSpriteKnown) {
                // Taken once, before the first swap, because later the image may already be
                // showing a state picture.
                _normalSprite = image->sprite;
                _normalSpriteKnown = true;
            }
            // A state without a picture falls back to the normal one, which also undoes an earlier
            // swap.
            image->sprite = picture != nullptr && *picture ? *picture : _normalSprite;
        }
    }
}

void Selectable::OnPointerDown(const PointerEventData& data) {
    if (IsInteractable()) {
        // One pointer is remembered. A second press replaces the first, whose release then no
        // longer matches and changes nothing.
        _pressPointer = data.pointerId;
    }
}

void Selectable::OnPointerUp(const PointerEventData& data) {
    if (data.pointerId == _pressPointer) {
        _pressPointer = -1;
    }
}
