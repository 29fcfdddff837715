#pragma once
// The values the play-games client speaks: players, leaderboard scores, saved games.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Texture;

namespace playgames {

/// How a saved-games request ended.
enum class SavedGameStatus {
    Success,
    TimeoutError,
    InternalError,
    AuthenticationError,
    BadInputError,
};

/// The status's name as the service reports it ("Success", "TimeoutError", ...).
const char* StatusName(SavedGameStatus status);

/// One player of the service, as another player sees them.
struct PlayerProfile {
    std::string id;
    std::string userName;
    /// The player's picture; null when it did not come with the profile.
    std::shared_ptr<Texture> image;
};

/// Where a page of scores starts.
enum class LeaderboardStart { TopScores, PlayerCentered };
/// Which scores count.
enum class LeaderboardTimeSpan { AllTime, Weekly };

/// One entry of a leaderboard.
struct LeaderboardEntry {
    std::string userId;
    int64_t value = 0;
    /// 1 for the best entry.
    int64_t rank = 0;
};

/// A page of a leaderboard's scores.
struct LeaderboardScores {
    /// False when the service could not answer (the other fields are then empty).
    bool valid = false;
    std::string leaderboardId;
    std::vector<LeaderboardEntry> scores;
    /// The signed-in player's own entry, when they have one in this time span.
    std::optional<LeaderboardEntry> playerScore;
    int64_t totalEntries = 0;
};

/// What the service knows about one saved game. A request may only use the metadata of the
/// open that preceded it.
struct SavedGameMetadata {
    std::string filename;
    std::string description;
    /// The slot's version when it was opened; a commit from an older version is a conflict.
    int64_t version = 0;
    /// Played time written with the last commit, in milliseconds (0: never written).
    int64_t totalTimePlayedMs = 0;
    /// Unix milliseconds of the last commit (0: never committed).
    int64_t lastModifiedMs = 0;
    bool isOpen = false;
};

/// A change of a saved game's metadata sent with a commit; absent members stay as they are.
struct SavedGameMetadataUpdate {
    std::optional<std::string> description;
    std::optional<int64_t> totalTimePlayedMs;
};

/// What the service keeps for one achievement of the signed-in player.
struct AchievementRecord {
    enum class State { Hidden, Revealed, Unlocked };
    std::string id;
    std::string title;
    std::string description;
    State state = State::Revealed;
    bool incremental = false;
    int currentSteps = 0;
    int totalSteps = 0;
    uint64_t points = 0;
};

/// One change a player's achievement can go through.
struct AchievementChange {
    enum class Kind {
        Reveal,           // a hidden achievement becomes visible
        Unlock,           // a standard achievement is earned
        Increment,        // an incremental achievement gains `steps`
        SetStepsAtLeast,  // an incremental achievement's steps rise to at least `steps`
    };
    Kind kind = Kind::Reveal;
    int steps = 0;
};

/// The game's project on the service: its leaderboards and achievements.
struct PlayGamesProject {
    struct Leaderboard {
        std::string id;
        std::string title;
        /// Times: the smaller score ranks first.
        bool smallerIsBetter = false;
    };
    struct Achievement {
        std::string id;
        std::string title;
        std::string description;
        bool incremental = false;
        int totalSteps = 0;
        bool initiallyHidden = false;
        uint64_t points = 0;
    };
    std::vector<Leaderboard> leaderboards;
    std::vector<Achievement> achievements;
};

}  // namespace playgames
