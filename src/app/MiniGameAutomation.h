#pragma once
// What the driver does with the mini-game: open it as its button does, report on it, and a
// bot that plays it through the on-screen control buttons.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"

namespace MiniGameAutomation {

/// Presses the main menu's mini-game button the way a tap does; an error text when there is
/// none to press.
std::string Start();

/// "minigame.state", lives, score, best, health and the objects in play; nothing when the
/// mini-game is not open.
std::optional<std::vector<std::pair<std::string, std::string>>> Print();

/// One frame of the bot's decision: the control it holds (empty: none) and whether it is done.
struct Decision {
    std::string hold;
    bool done = false;
    std::string result;
};

/// Dodges what falls at the ship and lines it up under the nearest target, holding
/// "LeftButton" or "RightButton"; done at game over, when the mini-game closes or after
/// `seconds` of the frames' unscaled clock (the pause menu stops the game's time, not this).
class Pilot {
public:
    explicit Pilot(double seconds);
    Decision Next();

private:
    double _until;
    std::string _holding;
};

}  // namespace MiniGameAutomation
