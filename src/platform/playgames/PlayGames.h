#pragma once
// The play-games client of this run, set by the composition root.

#include <memory>

#include "platform/playgames/PlayGamesClient.h"

namespace playgames {

/// Class-wide holder of the client. Installing one delivers its answers every frame, after
/// the delayed calls; a class-wide reset drops it.
class PlayGames {
public:
    /// Makes `client` the run's client (null: none, every request answers signed out).
    static void Install(std::shared_ptr<PlayGamesClient> client);
    /// The installed client, or null.
    static PlayGamesClient* Client();
    /// The installed client, shared.
    static std::shared_ptr<PlayGamesClient> Shared();
};

}  // namespace playgames
