/*
 * Routes a click through the control's interactable check to the virtual OnButtonClicked, which
 * plays the sound through hooks shared by all buttons.
 */
#include "ui/UIButton.h"

#include "platform/canvas/Selectable.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/GameObject.h"

namespace {

const ClassStateReset kResetButtonHooks{[] {
    UIButton::playClick = nullptr;
    UIButton::defaultClip = nullptr;
}};

}  // namespace

void UIButton::OnPointerClick(const PointerEventData&) {
    if (const Selectable* control = gameObject().GetComponent<Selectable>();
        control != nullptr && !control->IsInteractable()) {
        return;
    }
    OnButtonClicked();
}

void UIButton::OnButtonClicked() {
    // If defaultClip returns null, clip stays unset and the next click asks again.
    if (!clip && defaultClip) {
        clip = defaultClip();
    }
    if (clip && playClick) {
        playClick(clip, clipVolume);
    }
}
