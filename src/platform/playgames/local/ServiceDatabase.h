#pragma once
// The local play-games service's SQLite file: accounts, scores, saved games, achievements.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/playgames/PlayGamesTypes.h"

struct sqlite3;

namespace playgames {

/// One account of the service.
struct ServiceAccount {
    std::string id;
    std::string name;
};

/// The outcome of a commit: the saved game's metadata afterwards, and whether another
/// device's commit from the same opened version was met (and resolved).
struct CommitOutcome {
    SavedGameMetadata metadata;
    bool conflict = false;
    /// The conflict kept the other device's copy (it had the longer played time).
    bool keptOther = false;
};

/// An open service database. Several processes may use one file at once: the journal is WAL,
/// a locked file is waited for, and every write is one immediate transaction. Every value
/// reaches SQLite as a bound parameter. Use one object from one thread only.
class ServiceDatabase {
public:
    /// Opens or creates `<serviceDir>/playgames.db`. Null, with `error`, when the file
    /// cannot be used; a damaged file is left as it is (it holds other devices' progress).
    static std::unique_ptr<ServiceDatabase> Open(const std::filesystem::path& serviceDir,
                                                 std::string& error);
    ~ServiceDatabase();
    ServiceDatabase(const ServiceDatabase&) = delete;
    ServiceDatabase& operator=(const ServiceDatabase&) = delete;

    /// The account called `name`, or nothing.
    std::optional<ServiceAccount> FindAccount(const std::string& name, std::string& error);
    /// The account called `name`, created (with a fresh identifier) when missing.
    std::optional<ServiceAccount> FindOrCreateAccount(const std::string& name, int64_t nowMs,
                                                      std::string& error);
    /// The accounts with these identifiers, in the order asked (unknown ones left out).
    std::vector<ServiceAccount> AccountsById(const std::vector<std::string>& ids,
                                             std::string& error);

    /// Keeps `value` as the account's all-time and this week's entry when it is better than
    /// the one kept. `week` numbers the week of `nowMs`.
    bool ReportScore(const std::string& board, bool smallerIsBetter, const std::string& account,
                     int64_t value, int64_t week, int64_t nowMs, std::string& error);
    /// Every entry of a board in one time span (`week` for the weekly one), best first.
    std::optional<std::vector<LeaderboardEntry>> Ranking(const std::string& board,
                                                         bool smallerIsBetter,
                                                         LeaderboardTimeSpan span, int64_t week,
                                                         std::string& error);

    /// The metadata of an account's saved game, as it stands (version 0 when never written).
    std::optional<SavedGameMetadata> SavedGame(const std::string& account,
                                               const std::string& filename, std::string& error);
    /// The bytes of an account's saved game (empty when never written).
    std::optional<std::vector<uint8_t>> SavedGameData(const std::string& account,
                                                      const std::string& filename,
                                                      std::string& error);
    /// Writes a saved game opened at `opened.version`. A slot that moved on since then is a
    /// conflict: the copy with the longer played time stays, and on equal time this commit.
    std::optional<CommitOutcome> CommitSavedGame(const std::string& account,
                                                 const SavedGameMetadata& opened,
                                                 const SavedGameMetadataUpdate& update,
                                                 const std::vector<uint8_t>& bytes, int64_t nowMs,
                                                 std::string& error);

    /// The stored state of an account's achievements: (identifier, state, steps) rows.
    struct AchievementRow {
        std::string id;
        int state = 0;
        int steps = 0;
    };
    std::optional<std::vector<AchievementRow>> Achievements(const std::string& account,
                                                            std::string& error);
    /// Applies `change` to an account's achievement in one transaction, so two devices that
    /// change it at once both count; answers the row afterwards.
    std::optional<AchievementRow> ChangeAchievement(
        const std::string& account, const PlayGamesProject::Achievement& achievement,
        const AchievementChange& change, std::string& error);

private:
    ServiceDatabase() = default;
    bool Exec(const char* sql, std::string& error);

    sqlite3* _db = nullptr;
};

/// What one achievement row becomes after `change`: steps only rise and stay within the total,
/// an increment or a set-steps reveals, reaching the total unlocks, and nothing locks again.
ServiceDatabase::AchievementRow ApplyAchievementChange(
    ServiceDatabase::AchievementRow row, const PlayGamesProject::Achievement& achievement,
    const AchievementChange& change);

/// The number of the week (from Monday 00:00 UTC) that holds `unixMs`.
int64_t WeekOf(int64_t unixMs);

}  // namespace playgames
