#pragma once
// Base of the buttons that need the play-games service: usable only while signed in (or, with
// `disableWhenAuthenticated`, only while signed out).

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "ui/UIButton.h"

class CanvasGroup;
class Selectable;

namespace Brisko::GPG {

class GPGButton : public UIButton {
public:
    /// Usable only while signed out instead.
    bool disableWhenAuthenticated = false;

    /// Signed in XOR `disableWhenAuthenticated`.
    bool ShouldBeInteractable() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply(bool signedIn);

    Ref<CanvasGroup> _group;
    Ref<Selectable> _selectable;
    EventSubscription<bool> _authenticated;
};

}  // namespace Brisko::GPG
