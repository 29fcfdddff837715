#pragma once
// The window that tells the player a design costs more than they hold.

#include "platform/engine/Ref.h"
#include "ui/GameUIWindow.h"

/// Shown by the collectable info window when a purchase is refused; its texts are scene
/// content and its close button hides it.
class InsufficientFundsWindow final : public GameUIWindow {
public:
    /// The scene's window, set when it is created.
    static inline Ref<InsufficientFundsWindow> Instance;

    /// Hides the window.
    void Close();

protected:
    void Awake() override;
    void OnDestroy() override;
};
