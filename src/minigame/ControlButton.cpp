#include "minigame/ControlButton.h"

namespace Brisko::MiniGame {

void ControlButton::Press() {
    if (!_held) {
        _held = true;
        PointerDown.Raise(*this);
    }
}

void ControlButton::Release() {
    if (_held) {
        _held = false;
        PointerUp.Raise(*this);
    }
}

void ControlButton::OnPointerDown(const PointerEventData&) {
    Press();
}

void ControlButton::OnPointerUp(const PointerEventData&) {
    Release();
}

void ControlButton::OnDisable() {
    // A button hidden under a held finger must not keep the ship moving.
    Release();
}

}  // namespace Brisko::MiniGame
