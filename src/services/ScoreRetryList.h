#pragma once
// Scores the service did not take, kept in the profile until the next sign-in sends them.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace Brisko::GPG {

/// At most one score per leaderboard: the best that failed. Stored as a small JSON object under
/// one preference key, so it survives a restart.
class ScoreRetryList {
public:
    /// The preference key that holds the list.
    static constexpr const char* kKey = "PendingLeaderboardScores";

    /// Keeps `score` for `leaderboardID` unless a better one is kept already (`smallerIsBetter`
    /// for boards of times).
    static void Keep(const std::string& leaderboardID, int64_t score, bool smallerIsBetter);
    /// Forgets the kept score of a board when it is still `score` (a better one that failed
    /// meanwhile stays).
    static void Sent(const std::string& leaderboardID, int64_t score);
    /// Every kept score by board.
    static std::map<std::string, int64_t> Entries();
    /// The kept score of one board.
    static std::optional<int64_t> Entry(const std::string& leaderboardID);
};

}  // namespace Brisko::GPG
