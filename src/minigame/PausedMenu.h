#pragma once
// The mini-game's paused menu: time and effects stand still while it is shown.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Brisko::MiniGame {

/// On the menu's root object; shown by the back key (Esc), hidden by resume. It does not
/// change the game's state. A second one destroys itself when created.
class PausedMenu final : public Component {
public:
    static inline Ref<PausedMenu> Instance;

    static void Show();
    static bool IsVisible();
    /// Resume.
    void Hide();
    /// Leave the mini-game.
    void MainMenu();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetShown(bool shown);
    bool _shown = false;
};

}  // namespace Brisko::MiniGame
