#pragma once
// The pass button of the match-it mode: asks for a new target without losing points.

#include "platform/engine/Event.h"
#include "ui/UIButton.h"

class Selectable;

/// Sits on the pass button beside its control. A click while the control is interactable
/// plays the button sound and raises `ButtonClicked`; the game decides what a pass does.
class MatchItPassButton final : public UIButton {
public:
    /// Raised with the button when the player passes.
    static inline Event<MatchItPassButton&> ButtonClicked{ClassWideEvent{}};

    /// The control on the same object, or null.
    Selectable* selectable() const;
    /// Switches the control on or off.
    void SetInteractable(bool interactable);

protected:
    /// Listens for new and restarted games, which give the passes back.
    void Awake() override;
    void OnDestroy() override;
    void OnButtonClicked() override;

private:
    EventToken _createdToken;
    EventToken _restartedToken;
};
