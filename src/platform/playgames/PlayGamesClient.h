#pragma once
// The play-games client the game talks to: sign-in, leaderboards, saved games, achievements.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/playgames/PlayGamesTypes.h"

namespace playgames {

/// One connection to the online play-games service. The desktop build uses LocalPlayGames; an
/// Android build implements this with the platform's own client.
///
/// Every answer is delivered by `DeliverAnswers` on the main thread, never inside the call
/// that asked; a call-back runs exactly once per request.
class PlayGamesClient {
public:
    using BoolCallback = std::function<void(bool)>;
    using ScoresCallback = std::function<void(const LeaderboardScores&)>;
    using ProfilesCallback = std::function<void(const std::vector<PlayerProfile>&)>;
    using OpenCallback = std::function<void(SavedGameStatus, const SavedGameMetadata&)>;
    using ReadCallback = std::function<void(SavedGameStatus, const std::vector<uint8_t>&)>;
    using AchievementsCallback = std::function<void(const std::vector<AchievementRecord>&)>;

    virtual ~PlayGamesClient() = default;

    /// Signs the device's player in: silently (only a player who signed in before and has not
    /// signed out) or interactively (the player chooses their account). Answers signed in.
    virtual void Authenticate(bool silent, BoolCallback callback) = 0;
    /// Signs out at once; the next silent sign-in fails until an interactive one succeeds.
    virtual void SignOut() = 0;
    /// Whether a player is signed in.
    virtual bool IsAuthenticated() const = 0;
    /// The signed-in player's identifier (empty when signed out).
    virtual std::string PlayerId() const = 0;
    /// The signed-in player's display name (empty when signed out).
    virtual std::string PlayerName() const = 0;

    /// Reports a score; the answer says whether the service took it.
    virtual void ReportScore(const std::string& leaderboardId, int64_t score,
                             BoolCallback callback) = 0;
    /// Loads up to `rowCount` scores of a board, from the top or around the player.
    virtual void LoadScores(const std::string& leaderboardId, LeaderboardStart start, int rowCount,
                            LeaderboardTimeSpan span, ScoresCallback callback) = 0;
    /// Loads the profiles of players by identifier (unknown ones are left out).
    virtual void LoadUsers(const std::vector<std::string>& userIds, ProfilesCallback callback) = 0;

    /// Opens the signed-in player's saved game `filename`, creating it when missing. Two
    /// commits from the same opened version are resolved by the longer played time, then the
    /// later commit.
    virtual void OpenSavedGame(const std::string& filename, OpenCallback callback) = 0;
    /// Reads an opened saved game (no bytes: nothing saved yet).
    virtual void ReadSavedGame(const SavedGameMetadata& metadata, ReadCallback callback) = 0;
    /// Writes an opened saved game; answers the metadata after the write.
    virtual void CommitSavedGame(const SavedGameMetadata& metadata,
                                 const SavedGameMetadataUpdate& update,
                                 const std::vector<uint8_t>& bytes, OpenCallback callback) = 0;

    /// Loads the signed-in player's achievements, in the project's order.
    virtual void LoadAchievements(AchievementsCallback callback) = 0;
    /// Makes a hidden achievement visible; answers whether the service took it.
    virtual void RevealAchievement(const std::string& achievementId, BoolCallback callback) = 0;
    /// Unlocks an achievement; answers whether the service took it.
    virtual void UnlockAchievement(const std::string& achievementId, BoolCallback callback) = 0;
    /// Adds `steps` (0 or more) to an incremental achievement, which unlocks at its total;
    /// answers whether the service took it.
    virtual void IncrementAchievement(const std::string& achievementId, int steps,
                                      BoolCallback callback) = 0;
    /// Raises an incremental achievement's steps to at least `steps`; answers whether the
    /// service took it.
    virtual void SetAchievementStepsAtLeast(const std::string& achievementId, int steps,
                                            BoolCallback callback) = 0;

    /// Runs the call-backs of every answer that is due (the frame loop, main thread).
    virtual void DeliverAnswers() = 0;
};

}  // namespace playgames
