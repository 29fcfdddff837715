#pragma once
// A control that raises an event when the player clicks it.

#include "platform/canvas/Selectable.h"
#include "platform/engine/Event.h"

/// Raises `onClick` for a press and release on it while it is interactable.
class Button final : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(const PointerEventData& data) override;
};
