/*
 * Wraps Play Games requests that answer through callbacks in operations the caller can poll with
 * Done. The achievement, leaderboard and cloud requests give their callbacks a weak pointer, so an
 * answer that arrives after the operation was dropped is ignored. Signing in and out wait for the
 * manager's next announcement instead. PrintValues needs no operation, because it reads values
 * that are already at hand.
 */
#include "app/PlayGamesAutomation.h"

#include "persistence/GPG_AutoCloudSaveSystem.h"
#include "platform/engine/Event.h"
#include "platform/playgames/PlayGames.h"
#include "services/GPGManager.h"
#include "services/WeeklyTopScoreUI.h"

namespace PlayGamesAutomation {

namespace {

using Brisko::GPG::GPGManager;

/// Done at the next announcement of the signed-in state.
class Announcement final : public Operation {
public:
    // The handler writes through `this`, so the subscription is a member and shares the object's
    // lifetime.
    Announcement() {
        _subscription = EventSubscription<bool>(GPGManager::OnGPGAuthenticated, [this](bool in) {
            // The first announcement settles the result; later ones must not change lines that may
            // already have been read.
            if (!_done) {
                _done = true;
                lines = {{"signed-in", in ? "true" : "false"}};
            }
        });
    }
    bool Done() const override { return _done; }

private:
    bool _done = false;
    EventSubscription<bool> _subscription;
};

/// Done when the cloud slot's read has answered.
class CloudRead final : public Operation {
public:
    bool Done() const override { return done; }
    bool done = false;
};

/// Done when both time spans of a board have answered.
class BoardRead final : public Operation {
public:
    // The 2 must match the number of time spans PrintLeaderboard requests; with a different count
    // the operation would never finish or would finish early.
    bool Done() const override { return answers == 2; }
    // Failed answers count too, so a board that cannot be loaded still completes.
    int answers = 0;
    Lines allTime;
    Lines weekly;
};

/// Done when the service has answered the achievements.
class AchievementsRead final : public Operation {
public:
    bool Done() const override { return done; }
    bool done = false;
};

const char* StateName(playgames::AchievementRecord::State state) {
    switch (state) {
        case playgames::AchievementRecord::State::Hidden:
            return "hidden";
        case playgames::AchievementRecord::State::Revealed:
            return "revealed";
        case playgames::AchievementRecord::State::Unlocked:
            return "unlocked";
    }
    // Reached only by a value outside the enumeration; the switch has no default, which lets
    // compilers warn about a state added later.
    return "hidden";
}

}  // namespace

std::shared_ptr<Operation> PrintAchievements() {
    auto operation = std::make_shared<AchievementsRead>();
    playgames::PlayGamesClient* client = playgames::PlayGames::Client();
    // The operation is returned already finished, so the caller sees this error at its first poll
    // and handles it like any late failure.
    if (client == nullptr || !client->IsAuthenticated()) {
        operation->done = true;
        operation->error = "not signed in";
        return operation;
    }
    // A shared pointer in the callback would keep the operation alive for as long as the client
    // held the callback.
    std::weak_ptr<AchievementsRead> weak = operation;
    client->LoadAchievements([weak](const std::vector<playgames::AchievementRecord>& records) {
        auto read = weak.lock();
        if (!read) {
            return;
        }
        read->done = true;
        // An empty list is taken as a failed load, since the callback receives no separate status.
        if (records.empty()) {
            read->error = "the achievements could not be loaded";
        }
        for (const auto& record : records) {
            // A record with id `abc`, revealed at step 3 of 10, becomes "abc revealed 3/10".
            read->lines.emplace_back("achievement", record.id + " " + StateName(record.state) +
                                                        " " + std::to_string(record.currentSteps) +
                                                        "/" + std::to_string(record.totalSteps));
        }
    });
    return operation;
}

std::shared_ptr<Operation> PrintLeaderboard(const std::string& leaderboardID) {
    auto operation = std::make_shared<BoardRead>();
    playgames::PlayGamesClient* client = playgames::PlayGames::Client();
    if (client == nullptr || !client->IsAuthenticated()) {
        // Two answers is the finished state, so Done is true although nothing was requested.
        operation->answers = 2;
        operation->error = "not signed in";
        return operation;
    }
    std::weak_ptr<BoardRead> weak = operation;
    // Both spans are requested without waiting in between and may answer in either order. Each
    // fills its own list, which keeps the printed order fixed.
    for (auto span :
         {playgames::LeaderboardTimeSpan::AllTime, playgames::LeaderboardTimeSpan::Weekly}) {
        const std::string name =
            span == playgames::LeaderboardTimeSpan::AllTime ? "alltime" : "weekly";
        client->LoadScores(
            leaderboardID, playgames::LeaderboardStart::PlayerCentered, 1, span,
            [weak, name, span](const playgames::LeaderboardScores& scores) {
                auto read = weak.lock();
                if (!read) {
                    return;
                }
                // Refers to a list inside the operation; the locked `read` keeps it alive until
                // the callback ends.
                Lines& lines =
                    span == playgames::LeaderboardTimeSpan::AllTime ? read->allTime : read->weekly;
                // The failure is noted but the answer still goes on to be counted. If both spans
                // fail, the later message replaces the earlier one.
                if (!scores.valid) {
                    read->error = "the scores of " + scores.leaderboardId + " could not be loaded";
                }
                // A player without a score on the board gets empty values, which is not an error
                // in itself.
                const bool has = scores.playerScore.has_value();
                lines = {
                    {"leaderboard." + name, has ? std::to_string(scores.playerScore->value) : ""},
                    {"leaderboard." + name + ".rank",
                     has ? std::to_string(scores.playerScore->rank) : ""}};
                // The first answer raises the count to 1 and leaves `lines` empty. The second
                // joins the lists, giving four lines with all-time ahead of weekly.
                if (++read->answers == 2) {
                    read->lines = read->allTime;
                    read->lines.insert(read->lines.end(), read->weekly.begin(), read->weekly.end());
                }
            });
    }
    return operation;
}

std::shared_ptr<Operation> PrintCloud() {
    auto operation = std::make_shared<CloudRead>();
    std::weak_ptr<CloudRead> weak = operation;
    GPG_AutoCloudSaveSystem::LoadFromCloud(
        [weak](bool success, const std::string& message, const CloudSaveData* record) {
            auto read = weak.lock();
            if (!read) {
                return;
            }
            read->done = true;
            // The "cloud" key is present in every answer, with an empty value when there is no
            // record; the message then follows on a line of its own.
            read->lines = {{"cloud", record != nullptr ? record->ToJsonText() : std::string()}};
            if (record == nullptr) {
                read->lines.emplace_back("cloud.message", message);
            }
            // Being signed out is an expected outcome here: it does not set `error`, unlike the
            // two requests above.
            if (!success && message != GPG_AutoCloudSaveSystem::kNotAuthenticated) {
                read->error = message;
            }
        });
    return operation;
}

std::shared_ptr<Operation> SignIn() {
    // The subscription must exist before the request, or an announcement made during the call
    // would be missed and the operation would wait for another one.
    auto operation = std::make_shared<Announcement>();
    GPGManager::Authenticate();
    return operation;
}

std::shared_ptr<Operation> SignOut() {
    // Subscribes ahead of the request for the same reason as SignIn.
    auto operation = std::make_shared<Announcement>();
    GPGManager::SignOut();
    return operation;
}

// Each name must be the only word; extra words give none, just as an unknown name does.
std::optional<Lines> PrintValues(const std::vector<std::string>& words) {
    if (words.size() == 1 && words[0] == "signed-in") {
        return Lines{{"signed-in", GPGManager::IsAuthenticated() ? "true" : "false"}};
    }
    if (words.size() == 1 && words[0] == "player") {
        return Lines{{"player.id", GPGManager::PlayerId()},
                     {"player.name", GPGManager::PlayerName()}};
    }
    if (words.size() == 1 && words[0] == "weekly") {
        const auto& panel = Brisko::GPG::WeeklyTopScoreUI::Instance;
        if (!panel) {
            // A missing panel still yields the same four keys, so scripts can read them whether or
            // not the panel exists.
            return Lines{{"weekly.shown", "false"},
                         {"weekly.board", ""},
                         {"weekly.name", ""},
                         {"weekly.score", ""}};
        }
        return Lines{{"weekly.shown", panel->visible() ? "true" : "false"},
                     {"weekly.board", panel->boardText()},
                     {"weekly.name", panel->playerText()},
                     {"weekly.score", panel->scoreValueText()}};
    }
    return std::nullopt;
}

}  // namespace PlayGamesAutomation
