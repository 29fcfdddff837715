#pragma once
// The main menu's button that opens the mini-game.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Text;

namespace Brisko::MiniGame {

/// Shows the mini-game's name; a press shows (or loads) the interstitial, ignoring its delay,
/// and opens the mini-game when that is over.
class MiniGameButton final : public Component {
public:
    Ref<Text> label;

    void StartGame();

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }
};

}  // namespace Brisko::MiniGame
