// The pass button: enabled while the game has passes left, announcing each pass.

#include "core/MatchItPassButton.h"

#include "core/MatchIt.h"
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
    // Every change of the passes is announced: a new or restarted game gives them back, a
    // pass takes one, a resumed game brings its own count.
    _passesToken = MatchIt::TimerBarPassesUpdated.Subscribe(
        [this](int32_t left) { SetInteractable(left > 0); });
    if (const auto* game = dynamic_cast<const MatchIt*>(Game::current().get())) {
        SetInteractable(game->remainingPasses() > 0);
    }
}

void MatchItPassButton::OnDestroy() {
    MatchIt::TimerBarPassesUpdated.Unsubscribe(_passesToken);
}

void MatchItPassButton::OnButtonClicked() {
    UIButton::OnButtonClicked();
    ButtonClicked.Raise(*this);
}
