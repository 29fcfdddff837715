#pragma once
// The pass button of the match-it mode: asks for a new target without losing points.

#include "platform/engine/Event.h"
#include "ui/UIButton.h"

class Selectable;

/// Sits on the pass button beside its control. A click while the control is interactable
/// plays the button sound and raises `ButtonClicked`; the game decides what a pass does. The
/// control is interactable exactly while the game has passes left, whether those were given
/// by a new game or taken back from a saved one.
class MatchItPassButton final : public UIButton {
public:
    /// Raised with the button when the player passes.
    static inline Event<MatchItPassButton&> ButtonClicked{ClassWideEvent{}};

    /// The control on the same object, or null.
    Selectable* selectable() const;
    /// Switches the control on or off.
    void SetInteractable(bool interactable);

protected:
    /// Follows the passes left of the game in play.
    void Awake() override;
    void OnDestroy() override;
    void OnButtonClicked() override;

private:
    EventToken _passesToken;
};
