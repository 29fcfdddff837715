/*
 * Keeps the catalogue of leaderboards, moves scores between the game and the play-games client,
 * and formats times and titles. Init fills the catalogue from the sign-in manager's table and
 * subscribes to the sign-in event, so it has to run after that table is filled. A score travels
 * from PostScore through ReportScore to SendScore, and one the service does not take goes to
 * ScoreRetryList, from which the next successful sign-in sends it again. The state shared by these
 * steps sits in one object that Init and the class-wide reset replace as a whole.
 */
#include "services/GPGScoreManager.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "core/GameType.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/Log.h"
#include "platform/playgames/PlayGames.h"
#include "services/GPGManager.h"
#include "services/LeaderboardsWindow.h"
#include "services/ScoreRetryList.h"

namespace Brisko::GPG {

namespace {

// The cube, sphere and misc lists hold copies of the records in `all`, and each record goes into
// exactly one of them. A later change to a record in `all` would not reach its copy.
struct ManagerState {
    EventToken signedIn;
    std::vector<std::shared_ptr<GameType>> gameTypes;
    std::vector<LeaderboardInfo> all;
    std::vector<LeaderboardInfo> cube;
    std::vector<LeaderboardInfo> sphere;
    std::vector<LeaderboardInfo> misc;
    bool initialised = false;
};

// Serves both as the filter for boards and, by its length of 12, as the number of characters cut
// from the title.
constexpr std::string_view kLeaderboardPrefix = "leaderboard_";

ManagerState& Data() {
    static ManagerState state;
    return state;
}

// The sign-in event clears its subscribers on a class-wide reset, as this state is cleared.
const ClassStateReset kReset{[] { Data() = ManagerState{}; }};

// Boards of timed modes rank lower values first. An identifier not in the catalogue counts as
// higher-is-better; the search is done here and not through GetLeaderboardInfo, which would log a
// warning.
bool SmallerIsBetter(const std::string& leaderboardID) {
    for (const LeaderboardInfo& info : Data().all) {
        if (info.id == leaderboardID) {
            return info.TimerType() != GameType::TimerType::None;
        }
    }
    return false;
}

/// Hands a score to the client; a report the service does not take is logged and kept for the
/// next sign-in.
void SendScore(const std::string& leaderboardID, int64_t score) {
    playgames::PlayGamesClient* client = playgames::PlayGames::Client();
    if (client == nullptr || !client->IsAuthenticated()) {
        ScoreRetryList::Keep(leaderboardID, score, SmallerIsBetter(leaderboardID));
        return;
    }
    // The answer may come after the caller has returned, so the board and score are captured by
    // value.
    client->ReportScore(leaderboardID, score, [leaderboardID, score](bool taken) {
        if (taken) {
            ScoreRetryList::Sent(leaderboardID, score);
            return;
        }
        Log::Error("DBug: Failed to save high score: Leaderboard " + leaderboardID);
        ScoreRetryList::Keep(leaderboardID, score, SmallerIsBetter(leaderboardID));
    });
}

/// After a sign-in, the scores that failed before go out again.
void SendKeptScores(bool signedIn) {
    if (!signedIn) {
        return;
    }
    for (const auto& [board, score] : ScoreRetryList::Entries()) {
        // A kept score whose board is not in the catalogue is not sent; the lookup logs a warning
        // for it.
        if (GPGScoreManager::GetLeaderboardInfo(board) != nullptr) {
            Log::Info("DBug: Posting the kept score " + std::to_string(score) + " to " + board);
            SendScore(board, score);
        }
    }
}

// Pads but does not cut: 7 gives "07" and 125 gives "125".
void AppendTwoDigits(std::string& out, int64_t value) {
    if (value <= 9) {
        out += '0';
    }
    out += std::to_string(value);
}

}  // namespace

void GPGScoreManager::Init() {
    ManagerState& d = Data();
    // Has to come before the state is replaced, because the token lives in that state. Otherwise a
    // second Init would leave the old subscription in place and kept scores would go out twice per
    // sign-in.
    GPGManager::OnGPGAuthenticated.Unsubscribe(d.signedIn);
    d = ManagerState{};
    d.signedIn = GPGManager::OnGPGAuthenticated.Subscribe(SendKeptScores);
    d.gameTypes = GameType::LoadAll();
    for (const auto& [constant, id] : GPGManager::GPGConstants()) {
        if (!constant.starts_with(kLeaderboardPrefix)) {
            continue;
        }
        // One record per identifier: the first constant naming it wins.
        bool known = std::any_of(d.all.begin(), d.all.end(),
                                 [&id = id](const LeaderboardInfo& i) { return i.id == id; });
        if (known) {
            continue;
        }
        // For example, "leaderboard_speed_cube" loses 12 characters and becomes "Speed Cube".
        LeaderboardInfo info{
            id, ReplaceToTitleCase(constant, '_', static_cast<int>(kLeaderboardPrefix.size())),
            nullptr};
        // When several modes list the same board, the first in load order is tied to it.
        for (const auto& type : d.gameTypes) {
            const auto& ids = type->leaderboardIDs();
            if (std::find(ids.begin(), ids.end(), id) != ids.end()) {
                info.gameType = type;
                break;
            }
        }
        d.all.push_back(std::move(info));
    }
    // The missing mode is tested first, so a board no mode lists goes to misc even with "Sphere"
    // in its title. The search is case-sensitive and relies on the title-casing above.
    for (const LeaderboardInfo& info : d.all) {
        if (!info.gameType) {
            d.misc.push_back(info);
        } else if (info.name.find("Sphere") != std::string::npos) {
            d.sphere.push_back(info);
        } else {
            d.cube.push_back(info);
        }
    }
    // Also set when the table held no boards, so true does not mean the catalogue has entries.
    d.initialised = true;
}

const std::vector<LeaderboardInfo>& GPGScoreManager::AllboardInfosArray() {
    return Data().all;
}

const std::vector<LeaderboardInfo>& GPGScoreManager::CubeLeaderboardInfosArray() {
    return Data().cube;
}

const std::vector<LeaderboardInfo>& GPGScoreManager::SphereLeaderboardInfosArray() {
    return Data().sphere;
}

const std::vector<LeaderboardInfo>& GPGScoreManager::MiscLeaderboardInfosArray() {
    return Data().misc;
}

std::vector<std::string> GPGScoreManager::GetLeaderboardIDsArray() {
    std::vector<std::string> ids;
    for (const LeaderboardInfo& info : Data().all) {
        ids.push_back(info.id);
    }
    return ids;
}

// The pointer leads into the catalogue itself. It dangles after the next Init or class-wide reset,
// so callers should use it at once and not store it.
const LeaderboardInfo* GPGScoreManager::GetLeaderboardInfo(std::string_view leaderboardID) {
    for (const LeaderboardInfo& info : Data().all) {
        if (info.id == leaderboardID) {
            return &info;
        }
    }
    Log::Warning("GetLeaderboardInfo: Unknown leaderboard id [" + std::string(leaderboardID) + "]");
    return nullptr;
}

std::string GPGScoreManager::GetLeaderboardName(std::string_view leaderboardID) {
    const LeaderboardInfo* info = GetLeaderboardInfo(leaderboardID);
    return info != nullptr ? info->name : std::string();
}

bool GPGScoreManager::Initialised() {
    return Data().initialised;
}

const std::vector<std::shared_ptr<GameType>>& GPGScoreManager::gameTypes() {
    return Data().gameTypes;
}

void GPGScoreManager::PostScore(const std::string& leaderboardID, int64_t score,
                                PostCallback callback) {
    if (GPGManager::IsAuthenticated()) {
        ReportScore(leaderboardID, score, callback);
        return;
    }
    if (!GPGManager::Instance) {
        // Nobody can ask the player to sign in: the score is dropped.
        if (callback) {
            callback(false);
        }
        return;
    }
    // The request may be answered later, when the caller's references are gone, so the lambda owns
    // its copies of the board, score and callback.
    GPGManager::Instance->RequestGPGSignIn(
        [leaderboardID, score, callback = std::move(callback)](bool signedIn) {
            if (signedIn) {
                ReportScore(leaderboardID, score, callback);
            } else if (callback) {
                callback(false);
            }
        });
}

void GPGScoreManager::ReportScore(const std::string& leaderboardID, int64_t score,
                                  const PostCallback& callback) {
    // The caller goes on at once; the service's own outcome is logged, and kept for the next
    // sign-in, when it fails.
    SendScore(leaderboardID, score);
    // True means that the score was handed on, not that the service accepted it.
    if (callback) {
        callback(true);
    }
}

void GPGScoreManager::GetGPGHighScore(const std::string& leaderBoardID,
                                      HighScoreCallback callback) {
    playgames::PlayGamesClient* client = playgames::PlayGames::Client();
    if (client == nullptr || !client->IsAuthenticated()) {
        if (callback) {
            callback(LeaderboardScoreData{leaderBoardID, std::nullopt});
        }
        return;
    }
    // One row centred on the player is enough, since the result is read from the separate
    // playerScore field and not from the rows.
    client->LoadScores(
        leaderBoardID, playgames::LeaderboardStart::PlayerCentered, 1,
        playgames::LeaderboardTimeSpan::AllTime,
        [leaderBoardID, callback](const playgames::LeaderboardScores& scores) {
            LeaderboardScoreData data{leaderBoardID, std::nullopt};
            // Only the board asked for counts; an empty answer is no score.
            if (scores.valid && scores.leaderboardId == leaderBoardID && scores.playerScore) {
                data.playerScore = scores.playerScore->value;
            }
            if (callback) {
                callback(data);
            }
        });
}

void GPGScoreManager::ReportTimeSilently(double time, const std::string& leaderboard,
                                         PostCallback callback) {
    // Signed out, the time is not kept for later and the callback does not run.
    if (!GPGManager::IsAuthenticated()) {
        return;
    }
    // The cast drops the fraction of a millisecond: 12.3456 seconds is posted as 12345.
    ReportScore(leaderboard, static_cast<int64_t>(time * 1000), callback);
}

void GPGScoreManager::ShowLeaderBoard(std::string_view leaderboardID) {
    // The leaderboard screens open only when signed in. A desktop has no platform overlay, so
    // the game draws the service's screens itself.
    if (!GPGManager::IsAuthenticated() || !LeaderboardsWindow::Instance) {
        return;
    }
    // The lowered copy serves the comparison with "all"; the board is opened with the identifier
    // in its original case.
    std::string id(leaderboardID);
    std::string lowered = id;
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lowered == "all") {
        LeaderboardsWindow::Instance->ShowAll();
    } else {
        LeaderboardsWindow::Instance->ShowBoard(id);
    }
}

void GPGScoreManager::SetScoreBuilderContents(std::string& scoreBuilder, TickDuration span,
                                              const GameType* game, std::string_view prePend) {
    using namespace std::chrono;
    scoreBuilder.clear();
    scoreBuilder += prePend;
    bool showMinutes = game == nullptr || game->showMinutes;
    bool showMilliseconds = game == nullptr || game->showMilliseconds;
    // With both parts shown, 83045 ms gives 1 minute, 83 % 60 = 23 seconds and 45 ms, written
    // "01:23:045". Minutes are not wrapped at 60, so 3723000 ms reads "62:03:000".
    int64_t totalMilliseconds = duration_cast<milliseconds>(span).count();
    if (showMinutes) {
        AppendTwoDigits(scoreBuilder, totalMilliseconds / 60000);
        scoreBuilder += ':';
    }
    AppendTwoDigits(scoreBuilder, totalMilliseconds / 1000 % 60);
    if (showMilliseconds) {
        scoreBuilder += ':';
        int64_t ms = totalMilliseconds % 1000;
        // Pads to three digits: 7 becomes "007" and 45 becomes "045".
        if (ms < 100) {
            scoreBuilder += ms < 10 ? "00" : "0";
        }
        scoreBuilder += std::to_string(ms);
    }
}

std::string GPGScoreManager::ReplaceToTitleCase(std::string_view text, char replace,
                                                int trimStart) {
    // The cut is clamped to the text's length, so a negative trim removes nothing and one that is
    // too long gives an empty string instead of an exception from substr.
    std::string out(
        text.substr(std::min(text.size(), static_cast<size_t>(std::max(0, trimStart)))));
    if (out.empty()) {
        return out;
    }
    out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    // Works in place from left to right, so the character before has already been turned into a
    // space when a letter is tested. In "match_it", index 5 becomes a space and the "i" at index 6
    // is then raised, giving "Match It".
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i] == replace) {
            out[i] = ' ';
        } else if (i > 0 && out[i - 1] == ' ') {
            out[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[i])));
        }
    }
    return out;
}

}  // namespace Brisko::GPG
