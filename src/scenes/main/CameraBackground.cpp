/*
 * Applies the current state's colour at once in Awake and again on each later change, until
 * OnDestroy drops the subscription, whose handler holds a raw pointer to this component.
 */
#include "scenes/main/CameraBackground.h"

#include "platform/engine/GameObject.h"
#include "platform/gfx/Camera.h"
#include "ui/UIManager.h"

void CameraBackground::Awake() {
    auto apply = [this](UIManager::State state) {
        if (auto* camera = gameObject().GetComponent<Camera>()) {
            camera->backgroundColor =
                state == UIManager::State::mainMenu ? mainMenuColour : gameColour;
        }
    };
    apply(UIManager::GetState());
    _stateChanged = UIManager::StateChanged.Subscribe(apply);
}

void CameraBackground::OnDestroy() {
    UIManager::StateChanged.Unsubscribe(_stateChanged);
}
