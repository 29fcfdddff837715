#pragma once
// The class-wide door to the leaderboards: posting scores, the player's best, time texts.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/TimeTypes.h"
#include "platform/playgames/PlayGamesTypes.h"
#include "services/LeaderboardInfo.h"

namespace Brisko::GPG {

/// What a leaderboard read answers: the board asked for and the player's own score, if any.
struct LeaderboardScoreData {
    std::string leaderboardID;
    std::optional<int64_t> playerScore;
};

/// Whose scores a board read counts. The service keeps public boards only.
enum class LeaderboardCollection { Public };

/// Leaderboard operations; everything is class-wide.
class GPGScoreManager {
public:
    /// Told whether a score was posted.
    using PostCallback = std::function<void(bool posted)>;
    /// Told the player's own entry of a board.
    using HighScoreCallback = std::function<void(const LeaderboardScoreData& data)>;
    /// Told a page of a board (not valid when there is no data).
    using ScoresCallback = std::function<void(const playgames::LeaderboardScores& scores)>;
    /// Told a board's weekly leader and their entry; both absent when the board has none.
    using TopUserCallback =
        std::function<void(const std::optional<playgames::PlayerProfile>& profile,
                           const std::optional<playgames::LeaderboardEntry>& score)>;

    /// Start-up: builds the catalogue of every leaderboard constant of the sign-in manager's
    /// identifier table (so it runs after the manager exists), each tied to the first mode that
    /// lists it.
    static void Init();
    /// Whether the catalogue has been built.
    static bool Initialised();
    /// Every mode record, in load order.
    static const std::vector<std::shared_ptr<GameType>>& gameTypes();
    /// Every leaderboard, in declaration order.
    static const std::vector<LeaderboardInfo>& AllboardInfosArray();
    /// The boards of modes whose name has no "Sphere".
    static const std::vector<LeaderboardInfo>& CubeLeaderboardInfosArray();
    /// The boards of modes whose name has "Sphere".
    static const std::vector<LeaderboardInfo>& SphereLeaderboardInfosArray();
    /// The boards no mode lists.
    static const std::vector<LeaderboardInfo>& MiscLeaderboardInfosArray();
    /// Every known identifier, in catalogue order.
    static std::vector<std::string> GetLeaderboardIDsArray();
    /// The record of an identifier, or null after a warning.
    static const LeaderboardInfo* GetLeaderboardInfo(std::string_view leaderboardID);
    /// The display name of a known identifier (empty, after the warning, for an unknown one).
    static std::string GetLeaderboardName(std::string_view leaderboardID);

    /// Posts `score` to a board. Signed out, the player is asked to sign in first; without a
    /// sign-in the score is dropped and `callback(false)` runs. `callback` may be empty.
    static void PostScore(const std::string& leaderboardID, int64_t score,
                          PostCallback callback = {});
    /// Loads the player's own all-time entry; signed out, answers at once without a score.
    static void GetGPGHighScore(const std::string& leaderBoardID, HighScoreCallback callback);
    /// Finds this week's leader of a board over every player of the service, then their
    /// profile, waiting up to `timeOutPeriod` seconds of game time for its picture (the answer
    /// may come without it). No entry, no data or no profile: `callback(none, none)`.
    static void GetTopWeeklyUser(const std::string& leaderBoardID, double timeOutPeriod,
                                 TopUserCallback callback);
    /// Loads `rowCount` rows from the top of a board. Signed out, answers at once with no data;
    /// an answer for another board is no data either.
    static void GetTopWeeklyScore(const std::string& leaderBoardID, ScoresCallback callback,
                                  LeaderboardCollection collection,
                                  playgames::LeaderboardTimeSpan timeSpan, int rowCount);
    /// Posts a time in seconds as whole milliseconds, only when signed in, never asking to sign
    /// in. `callback` may be empty.
    static void ReportTimeSilently(double time, const std::string& leaderboard,
                                   PostCallback callback = {});
    /// Opens the service's leaderboard screen ("all", in any case, for every board); only when
    /// signed in.
    static void ShowLeaderBoard(std::string_view leaderboardID);

    /// Writes `span` as "mm:ss:fff" into the caller's `scoreBuilder` after `prePend`, leaving
    /// out minutes or milliseconds as the mode `game` says (both shown without a mode). A time
    /// of an hour or more shows its total minutes.
    static void SetScoreBuilderContents(std::string& scoreBuilder, TickDuration span,
                                        const GameType* game, std::string_view prePend = {});
    /// Display name of an identifier constant: drops `trimStart` characters, turns `replace`
    /// into spaces and upper-cases each word's first letter.
    static std::string ReplaceToTitleCase(std::string_view text, char replace, int trimStart);

private:
    // Hands a score to the service and tells the caller at once that it went.
    static void ReportScore(const std::string& leaderboardID, int64_t score,
                            const PostCallback& callback);
};

}  // namespace Brisko::GPG
