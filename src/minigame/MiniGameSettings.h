#pragma once
// The mini-game's settings asset: its name, leaderboard, difficulty clock, sounds and reward.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

class AudioClip;

namespace Brisko::MiniGame {

/// Read once from the record "Mini Game Settings". A missing or bad value is logged and keeps
/// its default, so the mini-game always has settings to run on.
class MiniGameSettings {
public:
    static constexpr const char* kRecordName = "Mini Game Settings";

    /// A puzzle-scene object to switch off while the mini-game runs.
    struct DisabledObject {
        std::string name;
        bool reenable = true;
    };
    /// The coins and fragments ranges of the game-over reward.
    struct BonusReward {
        Vector2 coinsRange{0, 0};
        Vector2 fragmentsRange{0, 0};
    };

    /// The settings, loaded on first use and kept (class-wide resets drop them).
    static const MiniGameSettings& Instance();
    /// Reads a record (tests hand in their own); problems are logged, defaults kept.
    static MiniGameSettings Read(const std::string& recordName);

    /// Shown on the start button.
    std::string gameName = "Starbreaker";
    /// The mini-game's leaderboard identifier.
    std::string leaderboardID;
    /// Seconds over which the difficulty rises from its start to its end.
    float difficultyDuration = 600;
    /// The get-ready countdown's first number.
    int readyCountDown = 5;
    std::shared_ptr<AudioClip> music;
    std::shared_ptr<AudioClip> ambientSFX;
    BonusReward bonusReward;
    std::vector<DisabledObject> objectsToDisable;

    /// The game-over reward for a game that lasted `normalisedGameTime` of the difficulty
    /// clock: 5 coins and no fragments before 5 %, otherwise each range interpolated by the
    /// time and varied by a random factor from 0.8 to 1.2.
    void GetBonusReward(float normalisedGameTime, int& coins, int& fragments) const;
};

}  // namespace Brisko::MiniGame
