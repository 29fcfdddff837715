// The week's leader of one board: the top row of the weekly board, then that player's profile,
// with a bounded wait for the profile's picture.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "platform/playgames/PlayGames.h"
#include "services/GPGScoreManager.h"
#include "ui/CoroutineHost.h"

namespace Brisko::GPG {

namespace {

/// Waits a frame at a time until the profile's picture is there or the deadline has passed,
/// then answers (with or without the picture).
Routine AnswerWhenPictured(std::shared_ptr<const playgames::PlayerProfile> profile,
                           playgames::LeaderboardEntry score, double deadline,
                           GPGScoreManager::TopUserCallback callback) {
    // The picture is tested before the clock, so a profile that already has one is answered
    // without waiting. With a timeout of zero the deadline is already reached and the loop ends at
    // its first test. The parameters are taken by value because they must live on in the coroutine
    // across frames, after the starting call has returned.
    while (!profile->image && Time::timeAsDouble() < deadline) {
        co_await NextFrame{};
    }
    if (callback) {
        callback(*profile, score);
    }
}

}  // namespace

// The time span is the caller's choice, whatever the name says, and the collection is ignored
// because there is just one kind.
void GPGScoreManager::GetTopWeeklyScore(const std::string& leaderBoardID, ScoresCallback callback,
                                        LeaderboardCollection /*collection*/,
                                        playgames::LeaderboardTimeSpan timeSpan, int rowCount) {
    playgames::PlayGamesClient* client = playgames::PlayGames::Client();
    if (client == nullptr || !client->IsAuthenticated()) {
        if (callback) {
            // Carries the board's identifier and otherwise default values, so the receiver can
            // still tell which board the answer is for.
            playgames::LeaderboardScores none;
            none.leaderboardId = leaderBoardID;
            callback(none);
        }
        return;
    }
    client->LoadScores(leaderBoardID, playgames::LeaderboardStart::TopScores, rowCount, timeSpan,
                       [leaderBoardID, callback](const playgames::LeaderboardScores& scores) {
                           if (!callback) {
                               return;
                           }
                           // Rows of another board are no data for this one.
                           if (scores.leaderboardId != leaderBoardID) {
                               playgames::LeaderboardScores none;
                               none.leaderboardId = leaderBoardID;
                               callback(none);
                               return;
                           }
                           // Passed on as it came, including an answer marked not valid, so
                           // receivers have to test `valid` before using the rows.
                           callback(scores);
                       });
}

// Chains two requests: the first row of the weekly board, then the profile of the player in that
// row. Failed steps share the `none` answer, so the caller gets a profile and a score together or
// neither.
void GPGScoreManager::GetTopWeeklyUser(const std::string& leaderBoardID, double timeOutPeriod,
                                       TopUserCallback callback) {
    auto none = [callback] {
        if (callback) {
            callback(std::nullopt, std::nullopt);
        }
    };
    GetTopWeeklyScore(
        leaderBoardID,
        [timeOutPeriod, callback, none](const playgames::LeaderboardScores& scores) {
            // The blank results that GetTopWeeklyScore gives when signed out or for another board
            // also end here.
            if (!scores.valid || scores.scores.empty()) {
                none();
                return;
            }
            // Fetched again because the client may have gone while the scores were loading.
            playgames::PlayGamesClient* client = playgames::PlayGames::Client();
            if (client == nullptr) {
                none();
                return;
            }
            // Copied, since the profile request can be answered after `scores` is gone.
            const playgames::LeaderboardEntry top = scores.scores.front();
            client->LoadUsers({top.userId},
                              [top, timeOutPeriod, callback,
                               none](const std::vector<playgames::PlayerProfile>& profiles) {
                                  // Only the leader's own profile may stand beside the leader's
                                  // score.
                                  const playgames::PlayerProfile* leader = nullptr;
                                  // The pointer found here leads into `profiles`, which belongs to
                                  // this callback, so the profile is copied before the waiting
                                  // starts.
                                  for (const auto& profile : profiles) {
                                      if (profile.id == top.userId) {
                                          leader = &profile;
                                          break;
                                      }
                                  }
                                  if (leader == nullptr) {
                                      none();
                                      return;
                                  }
                                  // The wait is counted from the arrival of the profile, not from
                                  // the original call: at game time 40 with a timeout of 5, the
                                  // deadline is 45. Time spent on the two requests comes on top of
                                  // it.
                                  CoroutineHost::StartCR(AnswerWhenPictured(
                                      std::make_shared<const playgames::PlayerProfile>(*leader),
                                      top, Time::timeAsDouble() + timeOutPeriod, callback));
                              });
        },
        LeaderboardCollection::Public, playgames::LeaderboardTimeSpan::Weekly, 1);
}

}  // namespace Brisko::GPG
