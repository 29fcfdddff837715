#pragma once
// A switch elsewhere in the interface that stops the sign-in request for good.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Toggle;

namespace Brisko::GPG {

/// `CheckDisable` is bound to its switch's change.
class SignInRequestDisabler final : public Component {
public:
    Ref<Toggle> toggle;

    /// True while the stored key turns the request off.
    static bool isDisabled();
    /// Stores 1 under "DisableGPGSignInRequest" when the switch is on; saves either way.
    void CheckDisable();

protected:
    bool WantsFrameCallbacks() const override { return false; }
};

}  // namespace Brisko::GPG
