/*
 * Passes a pointer click on as `onClick`, dropping it while not interactable.
 */
#include "platform/canvas/Button.h"

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) {
        onClick.Raise();
    }
}
