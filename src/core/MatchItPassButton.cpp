// The pass button: enabled by every new or restarted game, announcing each pass.

#include "core/MatchItPassButton.h"

#include "core/Game.h"
#include "platform/canvas/Selectable.h"
#include "platform/engine/GameObject.h"

Selectable* MatchItPassButton::selectable() const {
    return gameObject().GetComponent<Selectable>();
}

void MatchItPassButton::SetInteractable(bool interactable) {
    if (Selectable* control = selectable()) {
        control->interactable = interactable;
    }
}

void MatchItPassButton::Awake() {
    _createdToken = Game::GameCreated.Subscribe([this](Game&) { SetInteractable(true); });
    _restartedToken = Game::GameRestarted.Subscribe([this](Game&) { SetInteractable(true); });
}

void MatchItPassButton::OnDestroy() {
    Game::GameCreated.Unsubscribe(_createdToken);
    Game::GameRestarted.Unsubscribe(_restartedToken);
}

void MatchItPassButton::OnButtonClicked() {
    UIButton::OnButtonClicked();
    ButtonClicked.Raise(*this);
}
