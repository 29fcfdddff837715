#pragma once
// The game's project on the play-games service, read from the authored identifier record.

#include "platform/playgames/PlayGamesTypes.h"

namespace Brisko::GPG {

/// Every leaderboard (with its ordering) and achievement (title, description, steps, whether
/// it starts hidden) of "GPGSIds", in declaration order. The local service serves these.
playgames::PlayGamesProject LoadPlayGamesProject();

}  // namespace Brisko::GPG
