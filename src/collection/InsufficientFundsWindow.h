#pragma once
// The window that tells the player a design costs more than they hold.

#include <cstdint>
#include <string>

#include "platform/engine/Ref.h"
#include "ui/GameUIWindow.h"

class Cube;
class Text;

/// Shown by the collectable info window when a purchase is refused; it says how much of each
/// currency is missing, and its close button hides it.
class InsufficientFundsWindow final : public GameUIWindow {
public:
    /// The scene's window, set when it is created.
    static inline Ref<InsufficientFundsWindow> Instance;

    /// Where the shortfall is written.
    Ref<Text> messageText;

    /// Shows the window with what the bank lacks to buy `cube`.
    void ShowFor(const Cube& cube);
    /// The message for a shortfall of `coins` and `fragments` (either may be 0).
    static std::string MissingText(int64_t coins, int64_t fragments);

    /// Hides the window.
    void Close();

protected:
    void Awake() override;
    void OnDestroy() override;
};
