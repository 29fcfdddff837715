/*
 * Copies the control's interactable state into the alpha of a CanvasGroup on the same object, on
 * enabling and at each late update.
 */
#include "scenes/main/DimWhenDisabled.h"

#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Selectable.h"
#include "platform/engine/GameObject.h"

void DimWhenDisabled::Awake() {
    CanvasGroup* group = gameObject().GetComponent<CanvasGroup>();
    if (group == nullptr) {
        group = &gameObject().AddComponent<CanvasGroup>();
    }
    _group = group;
}

void DimWhenDisabled::Apply() {
    // While no control is found, the lookup repeats on the next call.
    if (!control) {
        control = Ref<Selectable>(gameObject().GetComponent<Selectable>());
    }
    if (CanvasGroup* group = _group.Get(); group != nullptr && control) {
        group->alpha = control->interactable ? 1.0f : kDimmedAlpha;
    }
}
