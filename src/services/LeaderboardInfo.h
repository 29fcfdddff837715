#pragma once
// One leaderboard of the catalogue: its identifier, display name and the mode that posts to it.

#include <cstdint>
#include <memory>
#include <string>

#include "core/GameType.h"

namespace Brisko::GPG {

/// A leaderboard the game knows. A board tied to a timed mode holds times in milliseconds.
struct LeaderboardInfo {
    std::string id;
    std::string name;
    /// The first mode whose four identifiers include `id`, or null.
    std::shared_ptr<GameType> gameType;

    /// The mode's timer type, or none when no mode posts here.
    GameType::TimerType TimerType() const {
        return gameType ? gameType->timerType() : GameType::TimerType::None;
    }
};

}  // namespace Brisko::GPG
