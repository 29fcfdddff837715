#pragma once
// The desktop's keys for the mini-game: arrows and A/D hold the control buttons.

#include "platform/engine/Component.h"

namespace Brisko::MiniGame {

/// Each frame, holds "LeftButton" while Left or A is down and "RightButton" while Right or D
/// is, as a finger on the button would; a finger and a key on one button do not fight (the
/// key only presses and releases what it pressed itself).
class MiniGameKeys final : public Component {
protected:
    void Update() override;
    void OnDisable() override;

private:
    bool _left = false;
    bool _right = false;
};

}  // namespace Brisko::MiniGame
