/*
 * Toggles the UI manager's state between running and paused, and draws its look from that state
 * rather than from the click. Awake captures the pause look, OnEnable subscribes to state changes,
 * and both the event and a click end in Refresh.
 */
#include "ui/endgame/PauseGameButton.h"

#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"

using State = UIManager::State;

void PauseGameButton::OnButtonClicked() {
    UIButton::OnButtonClicked();
    const State current = UIManager::GetState();
    if (current == State::gameInProgress) {
        UIManager::SetState(State::gamePaused);
    } else if (current == State::gamePaused) {
        UIManager::SetState(State::gameInProgress);
    }
    // The request becomes current next frame; StateChanged then brings the new look.
    Refresh();
}

void PauseGameButton::Refresh() {
    const State current = UIManager::GetState();
    if (current == State::gamePaused) {
        ShowLook(unPauseSprite, unPauseText);
    } else if (current == State::gameInProgress) {
        ShowLook(pauseSprite, pauseText);
    }
}

void PauseGameButton::Awake() {
    UIButton::Awake();
    // Must be read before Refresh first writes to the image or caption, or the resume look could
    // be stored as the pause look.
    if (image) {
        pauseSprite = image->sprite;
    }
    if (buttonText) {
        pauseText = buttonText->text;
    }
}

void PauseGameButton::OnEnable() {
    // Kept until the button is destroyed: the look must be right whenever it shows again.
    if (!_subscribed) {
        // Guards against a second subscription when the button is disabled and enabled again.
        _subscribed = true;
        _stateChanged =
            EventSubscription<State>(UIManager::StateChanged, [this](State) { Refresh(); });
    }
    Refresh();
}

void PauseGameButton::ShowLook(const std::shared_ptr<Sprite>& sprite, const std::string& text) {
    if (image) {
        image->sprite = sprite;
    }
    // An empty text keeps the present caption: with unPauseText empty, pausing swaps the sprite
    // but still shows pauseText.
    if (buttonText && !text.empty()) {
        buttonText->text = text;
    }
}
