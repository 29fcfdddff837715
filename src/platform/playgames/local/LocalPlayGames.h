#pragma once
// The game's embedded play-games service: accounts, leaderboards, saved games and achievement
// records in an SQLite file of a service directory that several profiles may share.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/playgames/PlayGamesClient.h"
#include "platform/playgames/local/PlayGamesFaults.h"
#include "platform/playgames/local/ServiceDatabase.h"
#include "platform/playgames/local/ServiceWorker.h"

namespace playgames {

/// The local service. The database work runs on a worker thread; every answer is held until
/// its latency has passed (unscaled engine time) and then delivered by DeliverAnswers, in the
/// order the requests were made.
///
/// Two profiles on one service directory are two devices of the same accounts; each profile
/// remembers which account it is signed in with in its own session file.
class LocalPlayGames final : public PlayGamesClient {
public:
    struct Options {
        /// Holds playgames.db and faults.json.
        std::filesystem::path serviceDir;
        /// This device's memory of its signed-in account (empty: kept in memory only).
        std::filesystem::path sessionFile;
        /// The account an interactive sign-in uses (empty: the login name).
        std::string playerName;
        PlayGamesProject project;
        /// The faults to start with; none: read faults.json of the service directory.
        std::optional<PlayGamesFaults> faults;
    };

    /// Longest account name; longer names are cut.
    static constexpr size_t kMaxPlayerNameBytes = 40;
    /// Largest saved game the service takes.
    static constexpr size_t kMaxSavedGameBytes = 3 * 1024 * 1024;
    /// Most scores one page of a leaderboard holds.
    static constexpr int kMaxPageRows = 25;
    /// How often a frame looks whether the worker has finished a request.
    static constexpr double kAnswerPollSeconds = 0.05;

    explicit LocalPlayGames(Options options);
    /// Finishes the database work already asked for; answers not yet delivered are dropped.
    ~LocalPlayGames() override;

    /// The login name of the user running the game, as an account name.
    static std::string DefaultPlayerName();
    /// Why `name` cannot name an account (empty when it can).
    static std::string CheckPlayerName(const std::string& name);

    void SetFaults(const PlayGamesFaults& faults) { _faults = faults; }
    const PlayGamesFaults& faults() const { return _faults; }
    const std::string& playerName() const { return _playerName; }

    /// Blocks until the worker has run every request made so far, so tests can then count
    /// frames to the answer (never used by the game itself).
    void WaitIdle();
    /// Requests whose answers have not been delivered yet.
    size_t pendingAnswers() const { return _pending.size(); }

    void Authenticate(bool silent, BoolCallback callback) override;
    void SignOut() override;
    bool IsAuthenticated() const override { return _account.has_value(); }
    std::string PlayerId() const override { return _account ? _account->id : std::string(); }
    std::string PlayerName() const override { return _account ? _account->name : std::string(); }
    void ReportScore(const std::string& leaderboardId, int64_t score,
                     BoolCallback callback) override;
    void LoadScores(const std::string& leaderboardId, LeaderboardStart start, int rowCount,
                    LeaderboardTimeSpan span, ScoresCallback callback) override;
    void LoadUsers(const std::vector<std::string>& userIds, ProfilesCallback callback) override;
    void OpenSavedGame(const std::string& filename, OpenCallback callback) override;
    void ReadSavedGame(const SavedGameMetadata& metadata, ReadCallback callback) override;
    void CommitSavedGame(const SavedGameMetadata& metadata, const SavedGameMetadataUpdate& update,
                         const std::vector<uint8_t>& bytes, OpenCallback callback) override;
    void LoadAchievements(AchievementsCallback callback) override;
    void RevealAchievement(const std::string& achievementId, BoolCallback callback) override;
    void UnlockAchievement(const std::string& achievementId, BoolCallback callback) override;
    void IncrementAchievement(const std::string& achievementId, int steps,
                              BoolCallback callback) override;
    void SetAchievementStepsAtLeast(const std::string& achievementId, int steps,
                                    BoolCallback callback) override;
    void DeliverAnswers() override;

private:
    struct Pending {
        uint64_t ticket = 0;
        double due = 0;
        bool ready = false;
        ServiceWorker::Answer answer;
    };
    /// A request answered by the worker after `extraMs` beyond the latency.
    void Request(int extraMs, ServiceWorker::Job job);
    /// A request answered without database work.
    void Answer(int extraMs, ServiceWorker::Answer answer);
    /// The delay a fault adds (the time-out), or 0.
    int FaultDelay(FaultMode mode) const;
    const PlayGamesProject::Leaderboard* Board(const std::string& id) const;
    const PlayGamesProject::Achievement* ProjectAchievement(const std::string& id) const;
    /// The one path of the four achievement changes.
    void ChangeAchievement(const std::string& achievementId, const AchievementChange& change,
                           BoolCallback callback);

    Options _options;
    std::string _playerName;
    PlayGamesFaults _faults;
    std::unique_ptr<ServiceWorker> _worker;
    std::vector<Pending> _pending;
    uint64_t _lastTicket = 0;
    std::optional<ServiceAccount> _account;
    /// Bumped by every sign-out, so an attempt that was under way cannot sign in afterwards.
    uint64_t _sessionEpoch = 0;
    bool _reportedOpenError = false;
};

}  // namespace playgames
