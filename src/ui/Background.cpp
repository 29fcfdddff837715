/*
 * Tints the image by interface state, one colour for the main menu and another for all other
 * states; Awake finds the image and subscribes to state changes.
 */
#include "ui/Background.h"

#include "platform/canvas/Image.h"
#include "platform/engine/GameObject.h"

void Background::ApplyState(UIManager::State state) {
    if (Image* target = image.Get()) {
        target->color = state == UIManager::State::mainMenu ? mainMenuColour : gameColour;
    }
}

void Background::Awake() {
    image = gameObject().GetComponent<Image>();
    _stateChanged =
        UIManager::StateChanged.Subscribe([this](UIManager::State state) { ApplyState(state); });
}

void Background::OnDestroy() {
    // The handler captures this object, so it must not outlive it.
    UIManager::StateChanged.Unsubscribe(_stateChanged);
}
