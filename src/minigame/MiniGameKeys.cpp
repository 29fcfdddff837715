/*
 * Turns key state into presses and releases of the on-screen control buttons. Only a change
 * against the remembered flag reaches a button, looked up by name at that moment, and disabling
 * the component counts as letting both sides go.
 */
#include "minigame/MiniGameKeys.h"

#include "minigame/ControlButton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Input.h"

namespace Brisko::MiniGame {

namespace {

ControlButton* Find(std::string_view name) {
    GameObject* object = SceneManager::Find(std::string(name));
    return object != nullptr ? object->GetComponent<ControlButton>() : nullptr;
}

void Follow(bool down, bool& held, std::string_view name) {
    if (down == held) {
        return;
    }
    // The flag changes even when no button is found, so that press is not tried again while the
    // key stays down.
    held = down;
    if (ControlButton* button = Find(name)) {
        if (down) {
            button->Press();
        } else {
            button->Release();
        }
    }
}

}  // namespace

void MiniGameKeys::Update() {
    Follow(Input::GetKey(Key::Left) || Input::GetKey(Key::A), _left, ControlButton::kLeftButton);
    Follow(Input::GetKey(Key::Right) || Input::GetKey(Key::D), _right, ControlButton::kRightButton);
}

void MiniGameKeys::OnDisable() {
    Follow(false, _left, ControlButton::kLeftButton);
    Follow(false, _right, ControlButton::kRightButton);
}

}  // namespace Brisko::MiniGame
