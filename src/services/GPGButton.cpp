/*
 * Keeps a button's interactable flag in step with the sign-in state. Awake picks the component to
 * drive; while enabled, the button follows sign-in results, and each enable also applies the
 * current state, because changes during a disabled spell were not heard.
 */
#include "services/GPGButton.h"

#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Selectable.h"
#include "platform/engine/GameObject.h"
#include "services/GPGManager.h"

namespace Brisko::GPG {

bool GPGButton::ShouldBeInteractable() const {
    return GPGManager::IsAuthenticated() != disableWhenAuthenticated;
}

void GPGButton::Awake() {
    UIButton::Awake();
    // A CanvasGroup takes precedence, so only one component is ever switched; with neither
    // present, Apply does nothing.
    if (CanvasGroup* group = gameObject().GetComponent<CanvasGroup>()) {
        _group = group;
    } else if (Selectable* selectable = gameObject().GetComponent<Selectable>()) {
        _selectable = selectable;
    }
}

void GPGButton::OnEnable() {
    UIButton::OnEnable();
    Ref<GPGButton> self(this);
    _authenticated = EventSubscription<bool>(GPGManager::OnGPGAuthenticated, [self](bool in) {
        if (self) {
            self->Apply(in);
        }
    });
    Apply(GPGManager::IsAuthenticated());
}

void GPGButton::OnDisable() {
    _authenticated.Reset();
    UIButton::OnDisable();
}

void GPGButton::Apply(bool signedIn) {
    // Signed in with disableWhenAuthenticated set gives true != true, so the button is unusable.
    bool usable = signedIn != disableWhenAuthenticated;
    if (_group) {
        _group->interactable = usable;
    } else if (_selectable) {
        _selectable->interactable = usable;
    }
}

}  // namespace Brisko::GPG
