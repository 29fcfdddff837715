#pragma once
// The class-wide scheduler of the main menu's weekly leaders: walks a group of leaderboards,
// asking for one board's weekly leader at a time, and announces each answer.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/playgames/PlayGamesTypes.h"
#include "services/LeaderboardInfo.h"

namespace Brisko::GPG {

/// One announced answer. An empty board gives an answer without a board, player or score.
struct WeeklyTopScore {
    std::optional<std::string> leaderboardID;
    std::optional<playgames::PlayerProfile> profile;
    std::optional<int64_t> score;
    /// The number of the request this answers (1 for the first one).
    uint64_t request = 0;
};

/// Runs only on the main menu while signed in. Requests are numbered: an answer older than
/// one already announced, or one asked for a group that is no longer selected, is dropped, so
/// a board's name never comes with another board's leader.
class WeeklyTopScoreManager {
public:
    /// How often the scheduler looks whether a request is due, in seconds.
    static constexpr double kTickInterval = 0.1;
    /// The first request comes this long after start-up.
    static constexpr double kFirstDelay = 0.25;
    /// Without an answer in this time the next board is asked for.
    static constexpr double kAnswerGuard = 5;
    /// After an empty board the next one is asked for this soon.
    static constexpr double kEmptyBoardDelay = 0.05;
    /// How long the leader's picture is waited for.
    static constexpr double kPictureTimeOut = 10;

    /// Raised when a request goes out.
    static inline Event<> ScoreRequested{ClassWideEvent{}};
    /// Raised with each answer that is to be shown (and for every empty board).
    static inline Event<const WeeklyTopScore&> ScoreRetrieved{ClassWideEvent{}};

    /// Start-up, after the leaderboard catalogue: selects every board and starts the ticks.
    static void Init();
    static void DisplayAllScores();
    static void DisplayCubeScores();
    static void DisplaySphereScores();
    static void DisplayMiscScores();
    /// Makes the next tick ask at once, unless a request is in flight.
    static void ForceUpdate();

    /// One look whether a request is due (the repeating call runs it).
    static void Tick();

    /// Seconds between two shown leaders (the remote setting).
    static float updateFrequency();
    static const std::vector<LeaderboardInfo>& leaderBoardInfos();
    static int32_t leaderBoardIndex();
    static int uncheckedLeaderboardsCount();
    static double nextScoreTime();
    /// A request is in flight.
    static bool waitingForScore();
    /// Requests made since start-up.
    static uint64_t requestCount();

private:
    static void SelectGroup(const std::vector<LeaderboardInfo>& group);
    static void RequestNext();
    static void Answered(uint64_t request, const std::string& leaderboardID,
                         const std::optional<playgames::PlayerProfile>& profile,
                         const std::optional<playgames::LeaderboardEntry>& score);
};

}  // namespace Brisko::GPG
