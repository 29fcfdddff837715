/*
 * Runs the service's SQL over one SQLite connection, which Open creates and configures and the
 * destructor closes. Queries go through Statement, which remembers its first failure, so a whole
 * chain of binds and steps can be judged once with ok(). Methods that read a row in order to
 * decide what to write hold a Transaction from before the read until Commit, and an early return
 * rolls it back. Failures are reported through the return value together with a text in `error`.
 * That string is not cleared on success, so callers need to pass it in empty.
 */
#include "platform/playgames/local/ServiceDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <random>

// Schema of the service file. The SQL texts below are the only SQL there is; every name,
// score and byte reaches SQLite as a bound parameter.

namespace playgames {

namespace {

// How long SQLite keeps retrying when another connection holds a lock it needs, before the call
// fails as busy.
constexpr int kBusyTimeoutMs = 10000;

// Runs at every Open, so each statement has to tolerate existing tables. IF NOT EXISTS also means
// that editing a column here does not change a file that already has the table. The primary keys
// carry the rules the upserts rely on: one best score per board and account, one per week in
// weekly_scores, and one row per account and saved game or achievement.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS accounts (id TEXT PRIMARY KEY NOT NULL, "
    "  name TEXT UNIQUE NOT NULL, created_ms INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS scores (board TEXT NOT NULL, account TEXT NOT NULL, "
    "  value INTEGER NOT NULL, posted_ms INTEGER NOT NULL, PRIMARY KEY (board, account));"
    "CREATE TABLE IF NOT EXISTS weekly_scores (board TEXT NOT NULL, account TEXT NOT NULL, "
    "  week INTEGER NOT NULL, value INTEGER NOT NULL, posted_ms INTEGER NOT NULL, "
    "  PRIMARY KEY (board, account, week));"
    "CREATE TABLE IF NOT EXISTS saved_games (account TEXT NOT NULL, name TEXT NOT NULL, "
    "  data BLOB NOT NULL, version INTEGER NOT NULL, played_ms INTEGER NOT NULL, "
    "  description TEXT NOT NULL, modified_ms INTEGER NOT NULL, PRIMARY KEY (account, name));"
    "CREATE TABLE IF NOT EXISTS achievements (account TEXT NOT NULL, id TEXT NOT NULL, "
    "  state INTEGER NOT NULL, steps INTEGER NOT NULL, PRIMARY KEY (account, id));";

/// A prepared statement, finalised when it goes out of scope.
class Statement {
public:
    // A failed prepare is only recorded in _rc. The binds and Row then do nothing, and the caller
    // finds the failure through ok().
    Statement(sqlite3* db, const char* sql) : _db(db) {
        _rc = sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr);
    }
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds return the statement so they can be chained, and they are skipped after a failure so
    // that the first error code survives. Parameter indexes start at 1. SQLITE_TRANSIENT makes
    // SQLite copy the bytes, so the string need not outlive the call.
    Statement& Text(int index, const std::string& value) {
        if (_rc == SQLITE_OK) {
            _rc = sqlite3_bind_text64(_stmt, index, value.data(), value.size(), SQLITE_TRANSIENT,
                                      SQLITE_UTF8);
        }
        return *this;
    }
    Statement& Int(int index, int64_t value) {
        if (_rc == SQLITE_OK) {
            _rc = sqlite3_bind_int64(_stmt, index, value);
        }
        return *this;
    }
    Statement& Blob(int index, const std::vector<uint8_t>& value) {
        if (_rc == SQLITE_OK) {
            // A zero-length blob needs a non-null pointer to stay a blob, not NULL.
            static const uint8_t kEmpty = 0;
            _rc = sqlite3_bind_blob64(_stmt, index, value.empty() ? &kEmpty : value.data(),
                                      value.size(), SQLITE_TRANSIENT);
        }
        return *this;
    }
    /// Steps once: true with a row, false when done or failed (see ok()).
    bool Row() {
        // SQLITE_DONE also stops here. Stepping a finished statement again would restart it, which
        // for an INSERT would mean running it twice.
        if (_rc != SQLITE_OK && _rc != SQLITE_ROW) {
            return false;
        }
        _rc = sqlite3_step(_stmt);
        return _rc == SQLITE_ROW;
    }
    /// Runs a statement that returns no rows.
    bool Run() {
        Row();
        return ok();
    }
    // Because SQLITE_DONE counts as success, Row() returning false with ok() true means that there
    // are no more rows, while ok() false means a real failure.
    bool ok() const { return _rc == SQLITE_OK || _rc == SQLITE_ROW || _rc == SQLITE_DONE; }
    // The second half is the connection's latest message, so it should be fetched before another
    // call on the same connection replaces it.
    std::string error() const {
        return sqlite3_errstr(_rc) + std::string(": ") + sqlite3_errmsg(_db);
    }

    std::string ColumnText(int column) const {
        // The pointer is fetched before the length, the order SQLite recommends, and the explicit
        // length keeps zero bytes inside the text. An empty value may come back as a null pointer,
        // hence the fallback to "".
        const auto* text = static_cast<const char*>(sqlite3_column_blob(_stmt, column));
        return std::string(text != nullptr ? text : "",
                           static_cast<size_t>(sqlite3_column_bytes(_stmt, column)));
    }
    int64_t ColumnInt(int column) const { return sqlite3_column_int64(_stmt, column); }
    std::vector<uint8_t> ColumnBlob(int column) const {
        const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(_stmt, column));
        size_t size = static_cast<size_t>(sqlite3_column_bytes(_stmt, column));
        // SQLite returns a null pointer for a zero-length blob, so an empty saved game is read
        // back as an empty vector.
        return data != nullptr ? std::vector<uint8_t>(data, data + size) : std::vector<uint8_t>{};
    }

private:
    sqlite3* _db;
    sqlite3_stmt* _stmt = nullptr;
    // Result of the latest SQLite call, or of the first one that failed; later calls do not
    // overwrite a failure.
    int _rc = SQLITE_OK;
};

/// An immediate write transaction, rolled back unless committed.
class Transaction {
public:
    explicit Transaction(sqlite3* db) : _db(db) {
        // IMMEDIATE takes the write lock before anything is read. No other connection can then
        // write between a method's SELECT and its upsert, and waiting for the lock happens here,
        // where nothing has to be undone yet.
        _rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    }
    ~Transaction() {
        // A failed Commit leaves _done false, so it ends in a rollback as well. If BEGIN failed
        // there is nothing to roll back.
        if (_rc == SQLITE_OK && !_done) {
            sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool begun() const { return _rc == SQLITE_OK; }
    bool Commit() {
        int rc = sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr);
        _done = rc == SQLITE_OK;
        return _done;
    }

private:
    sqlite3* _db;
    int _rc;
    bool _done = false;
};

std::string ErrorOf(sqlite3* db) {
    return sqlite3_errmsg(db);
}

std::string NewAccountId() {
    // Play-games player identifiers are a letter and a long number.
    std::random_device device;
    // Two 32-bit draws fill the upper and lower halves of the seed. The id is not checked against
    // existing accounts; a duplicate would violate the primary key and make the insert in
    // FindOrCreateAccount fail.
    std::mt19937_64 random((static_cast<uint64_t>(device()) << 32) ^ device());
    std::string id = "g";
    for (int i = 0; i < 20; ++i) {
        id += static_cast<char>('0' + random() % 10);
    }
    return id;
}

// The comparison is strict, so repeating one's best score does not count as better. The old row
// then keeps its posted_ms, which Ranking uses to break ties.
bool Better(int64_t candidate, int64_t kept, bool smallerIsBetter) {
    return smallerIsBetter ? candidate < kept : candidate > kept;
}

}  // namespace

int64_t WeekOf(int64_t unixMs) {
    // 1970-01-01 was a Thursday; Monday 1969-12-29 starts week 0.
    constexpr int64_t kWeekMs = 7LL * 24 * 3600 * 1000;
    constexpr int64_t kMondayOffsetMs = 3LL * 24 * 3600 * 1000;
    int64_t shifted = unixMs + kMondayOffsetMs;
    // Integer division rounds towards zero, so times before week 0 need the second form to round
    // down. Time 0 gives 259200000 / 604800000 = 0, and Monday 1970-01-05 gives exactly 1. One
    // millisecond before week 0 the shifted value is -1, and -((1 + 604800000 - 1) / 604800000)
    // gives -1 instead of 0. Weeks change at midnight UTC.
    return shifted >= 0 ? shifted / kWeekMs : -((-shifted + kWeekMs - 1) / kWeekMs);
}

std::unique_ptr<ServiceDatabase> ServiceDatabase::Open(const std::filesystem::path& serviceDir,
                                                       std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(serviceDir, ec);
    if (ec) {
        error = "cannot create the service folder " + serviceDir.string() + ": " + ec.message();
        return nullptr;
    }
    const std::string path = (serviceDir / "playgames.db").string();
    std::unique_ptr<ServiceDatabase> db(new ServiceDatabase());
    int rc = sqlite3_open_v2(path.c_str(), &db->_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    // SQLite usually supplies a handle even when opening fails, and the detailed message is read
    // from it. The handle is still released, because `db` owns it and its destructor runs on
    // return.
    if (rc != SQLITE_OK) {
        error = "cannot open " + path + ": " +
                (db->_db != nullptr ? ErrorOf(db->_db) : std::string(sqlite3_errstr(rc)));
        return nullptr;
    }
    // Set before the first statement, since switching the journal mode and creating tables can
    // already meet a lock held by another device on the same file.
    sqlite3_busy_timeout(db->_db, kBusyTimeoutMs);
    // WAL lets readers carry on while another connection writes. FULL makes SQLite sync at every
    // commit, so a committed change should survive a power failure.
    if (!db->Exec("PRAGMA journal_mode = WAL", error) ||
        !db->Exec("PRAGMA synchronous = FULL", error) || !db->Exec(kSchema, error)) {
        error = path + ": " + error;
        return nullptr;
    }
    return db;
}

// sqlite3_close_v2 accepts a null handle and the handle of a failed open, so Open can drop the
// object at any point after creating it.
ServiceDatabase::~ServiceDatabase() {
    sqlite3_close_v2(_db);
}

bool ServiceDatabase::Exec(const char* sql, std::string& error) {
    char* message = nullptr;
    int rc = sqlite3_exec(_db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        // SQLite allocates the message, so it must be copied before sqlite3_free releases it.
        // Freeing a null pointer is allowed, which covers the case without a message.
        error = message != nullptr ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        return false;
    }
    return true;
}

// An unknown name and a failed query both return nullopt. Only `error` tells them apart, because
// it is left untouched when the name is merely not found. Names are compared exactly, including
// case.
std::optional<ServiceAccount> ServiceDatabase::FindAccount(const std::string& name,
                                                           std::string& error) {
    Statement select(_db, "SELECT id, name FROM accounts WHERE name = ?1");
    select.Text(1, name);
    if (select.Row()) {
        return ServiceAccount{select.ColumnText(0), select.ColumnText(1)};
    }
    if (!select.ok()) {
        error = select.error();
    }
    return std::nullopt;
}

std::optional<ServiceAccount> ServiceDatabase::FindOrCreateAccount(const std::string& name,
                                                                   int64_t nowMs,
                                                                   std::string& error) {
    // Lookup and insert share one write transaction. Without it, two devices signing in with the
    // same new name could both find nothing, and the second insert would break the UNIQUE rule on
    // the name.
    Transaction transaction(_db);
    if (!transaction.begun()) {
        error = ErrorOf(_db);
        return std::nullopt;
    }
    // Returning here lets the destructor roll back, which loses nothing because only a read has
    // happened.
    if (auto found = FindAccount(name, error)) {
        return found;
    }
    // Separates a failed lookup from an unknown name. Text left in `error` by an earlier call
    // would be taken for a failure here, and no account would be created.
    if (!error.empty()) {
        return std::nullopt;
    }
    ServiceAccount account{NewAccountId(), name};
    Statement insert(_db, "INSERT INTO accounts (id, name, created_ms) VALUES (?1, ?2, ?3)");
    insert.Text(1, account.id).Text(2, account.name).Int(3, nowMs);
    if (!insert.Run() || !transaction.Commit()) {
        // When the insert itself succeeded, the commit was what failed, and its message is then on
        // the connection.
        error = insert.ok() ? ErrorOf(_db) : insert.error();
        return std::nullopt;
    }
    return account;
}

// The result follows the order of `ids`, but ids without an account are skipped, so it can be
// shorter and must not be matched by index. A repeated id is returned repeatedly. A failure
// discards the accounts already found, and `error` distinguishes that from an empty result.
std::vector<ServiceAccount> ServiceDatabase::AccountsById(const std::vector<std::string>& ids,
                                                          std::string& error) {
    std::vector<ServiceAccount> accounts;
    for (const std::string& id : ids) {
        Statement select(_db, "SELECT id, name FROM accounts WHERE id = ?1");
        select.Text(1, id);
        if (select.Row()) {
            accounts.push_back({select.ColumnText(0), select.ColumnText(1)});
        } else if (!select.ok()) {
            error = select.error();
            return {};
        }
    }
    return accounts;
}

bool ServiceDatabase::ReportScore(const std::string& board, bool smallerIsBetter,
                                  const std::string& account, int64_t value, int64_t week,
                                  int64_t nowMs, std::string& error) {
    Transaction transaction(_db);
    if (!transaction.begun()) {
        error = ErrorOf(_db);
        return false;
    }
    // Applies the same keep-the-best rule to one table. The all-time and weekly rows are judged
    // separately: with larger scores better, a best of 500 and a weekly 300, a new 400 leaves the
    // first alone and replaces the second. The week is parameter 3 in the SELECT but parameter 5
    // in the upsert, so the SQL texts and the binds must be changed together.
    auto keep = [&](const char* selectSql, const char* upsertSql, bool weekly) {
        Statement select(_db, selectSql);
        select.Text(1, board).Text(2, account);
        if (weekly) {
            select.Int(3, week);
        }
        bool has = select.Row();
        if (!select.ok()) {
            error = select.error();
            return false;
        }
        // A score that does not beat the stored one is a success with nothing to write, so the
        // weekly table still gets its turn.
        if (has && !Better(value, select.ColumnInt(0), smallerIsBetter)) {
            return true;
        }
        Statement upsert(_db, upsertSql);
        upsert.Text(1, board).Text(2, account).Int(3, value).Int(4, nowMs);
        if (weekly) {
            upsert.Int(5, week);
        }
        if (!upsert.Run()) {
            error = upsert.error();
            return false;
        }
        return true;
    };
    bool kept =
        keep("SELECT value FROM scores WHERE board = ?1 AND account = ?2",
             "INSERT OR REPLACE INTO scores (board, account, value, posted_ms) "
             "VALUES (?1, ?2, ?3, ?4)",
             false) &&
        keep("SELECT value FROM weekly_scores WHERE board = ?1 AND account = ?2 AND week = ?3",
             "INSERT OR REPLACE INTO weekly_scores (board, account, value, posted_ms, week) "
             "VALUES (?1, ?2, ?3, ?4, ?5)",
             true);
    // If the weekly step fails, the transaction rolls back the all-time row too, so the two tables
    // never disagree about a report.
    if (!kept) {
        return false;
    }
    if (!transaction.Commit()) {
        error = ErrorOf(_db);
        return false;
    }
    return true;
}

std::optional<std::vector<LeaderboardEntry>> ServiceDatabase::Ranking(const std::string& board,
                                                                      bool smallerIsBetter,
                                                                      LeaderboardTimeSpan span,
                                                                      int64_t week,
                                                                      std::string& error) {
    // Ties go to the earlier post, as on the real service.
    const char* sql =
        span == LeaderboardTimeSpan::Weekly
            ? (smallerIsBetter ? "SELECT account, value FROM weekly_scores WHERE board = ?1 AND "
                                 "week = ?2 ORDER BY value ASC, posted_ms ASC, account ASC"
                               : "SELECT account, value FROM weekly_scores WHERE board = ?1 AND "
                                 "week = ?2 ORDER BY value DESC, posted_ms ASC, account ASC")
            : (smallerIsBetter ? "SELECT account, value FROM scores WHERE board = ?1 "
                                 "ORDER BY value ASC, posted_ms ASC, account ASC"
                               : "SELECT account, value FROM scores WHERE board = ?1 "
                                 "ORDER BY value DESC, posted_ms ASC, account ASC");
    // The sort direction cannot be a bound parameter, which is why one of four fixed texts is
    // chosen. The whole board is read, without a limit.
    Statement select(_db, sql);
    select.Text(1, board);
    // Only the weekly texts contain ?2. Binding it for the others would be an out-of-range error
    // and fail the query.
    if (span == LeaderboardTimeSpan::Weekly) {
        select.Int(2, week);
    }
    std::vector<LeaderboardEntry> entries;
    // The last value is the position in the sorted result, counted from 1 before the entry is
    // added. Equal scores therefore get different ranks: 900, 900 and 700 become 1, 2 and 3.
    while (select.Row()) {
        entries.push_back(
            {select.ColumnText(0), select.ColumnInt(1), static_cast<int64_t>(entries.size()) + 1});
    }
    if (!select.ok()) {
        error = select.error();
        return std::nullopt;
    }
    return entries;
}

std::optional<SavedGameMetadata> ServiceDatabase::SavedGame(const std::string& account,
                                                            const std::string& filename,
                                                            std::string& error) {
    Statement select(_db,
                     "SELECT version, played_ms, description, modified_ms FROM saved_games "
                     "WHERE account = ?1 AND name = ?2");
    select.Text(1, account).Text(2, filename);
    // A game that was never saved is not an error: it comes back with its filename and the
    // defaults in the other fields. CommitSavedGame relies on this to treat a first commit like a
    // later one.
    SavedGameMetadata metadata;
    metadata.filename = filename;
    if (select.Row()) {
        metadata.version = select.ColumnInt(0);
        metadata.totalTimePlayedMs = select.ColumnInt(1);
        metadata.description = select.ColumnText(2);
        metadata.lastModifiedMs = select.ColumnInt(3);
    } else if (!select.ok()) {
        error = select.error();
        return std::nullopt;
    }
    return metadata;
}

std::optional<std::vector<uint8_t>> ServiceDatabase::SavedGameData(const std::string& account,
                                                                   const std::string& filename,
                                                                   std::string& error) {
    Statement select(_db, "SELECT data FROM saved_games WHERE account = ?1 AND name = ?2");
    select.Text(1, account).Text(2, filename);
    if (select.Row()) {
        return select.ColumnBlob(0);
    }
    if (!select.ok()) {
        error = select.error();
        return std::nullopt;
    }
    // No row gives empty data, just like a game saved with zero bytes; nullopt is reserved for a
    // failed query.
    return std::vector<uint8_t>{};
}

std::optional<CommitOutcome> ServiceDatabase::CommitSavedGame(const std::string& account,
                                                              const SavedGameMetadata& opened,
                                                              const SavedGameMetadataUpdate& update,
                                                              const std::vector<uint8_t>& bytes,
                                                              int64_t nowMs, std::string& error) {
    Transaction transaction(_db);
    if (!transaction.begun()) {
        error = ErrorOf(_db);
        return std::nullopt;
    }
    // Read inside the transaction, so the version compared below is still the stored one when the
    // upsert runs.
    auto current = SavedGame(account, opened.filename, error);
    if (!current) {
        return std::nullopt;
    }
    CommitOutcome outcome;
    // Fields missing from the update come from the stored copy, not from `opened`. In a conflict,
    // an update without a played time therefore ties with the stored copy and wins.
    int64_t played = update.totalTimePlayedMs.value_or(current->totalTimePlayedMs);
    std::string description = update.description.value_or(current->description);
    // A different version means that someone committed after this copy was opened. Say it was
    // opened at version 3 and the store now holds version 4 with 5000 ms played. A commit with
    // 4000 ms is dropped and gets version 4 back; one with 6000 ms is written as version 5.
    if (current->version != opened.version) {
        outcome.conflict = true;
        // The copy with the longer played time stays; with equal time the later commit wins.
        outcome.keptOther = current->totalTimePlayedMs > played;
    }
    if (outcome.keptOther) {
        outcome.metadata = *current;
        // Nothing was written, so this only ends the transaction. The caller receives the winning
        // copy's metadata and has to read its bytes separately.
        if (!transaction.Commit()) {
            error = ErrorOf(_db);
            return std::nullopt;
        }
        return outcome;
    }
    // The new version counts on from the stored one rather than the opened one, so it differs from
    // both copies, and a device still holding either will be noticed as a conflict at its next
    // commit.
    Statement upsert(_db,
                     "INSERT OR REPLACE INTO saved_games (account, name, data, version, "
                     "played_ms, description, modified_ms) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    upsert.Text(1, account)
        .Text(2, opened.filename)
        .Blob(3, bytes)
        .Int(4, current->version + 1)
        .Int(5, played)
        .Text(6, description)
        .Int(7, nowMs);
    if (!upsert.Run()) {
        error = upsert.error();
        return std::nullopt;
    }
    if (!transaction.Commit()) {
        error = ErrorOf(_db);
        return std::nullopt;
    }
    // Mirrors the row just stored, so the caller can use it for its next commit without causing a
    // conflict of its own. After a conflict that this commit won, `conflict` stays true while
    // `keptOther` is false.
    outcome.metadata = opened;
    outcome.metadata.version = current->version + 1;
    outcome.metadata.totalTimePlayedMs = played;
    outcome.metadata.description = description;
    outcome.metadata.lastModifiedMs = nowMs;
    return outcome;
}

std::optional<std::vector<ServiceDatabase::AchievementRow>> ServiceDatabase::Achievements(
    const std::string& account, std::string& error) {
    // Only achievements that have been changed have a row. The caller has to supply the starting
    // state of the others.
    Statement select(_db, "SELECT id, state, steps FROM achievements WHERE account = ?1");
    select.Text(1, account);
    std::vector<AchievementRow> rows;
    while (select.Row()) {
        rows.push_back({select.ColumnText(0), static_cast<int>(select.ColumnInt(1)),
                        static_cast<int>(select.ColumnInt(2))});
    }
    if (!select.ok()) {
        error = select.error();
        return std::nullopt;
    }
    return rows;
}

// Computes the new row without touching the database. Within the valid range a change can only
// raise state and steps, so repeating a reveal, an unlock or a set-steps does no harm, whereas a
// repeated increment counts again. The clamp and max calls depend on the enum order Hidden,
// Revealed, Unlocked.
ServiceDatabase::AchievementRow ApplyAchievementChange(
    ServiceDatabase::AchievementRow row, const PlayGamesProject::Achievement& achievement,
    const AchievementChange& change) {
    constexpr int kHidden = static_cast<int>(AchievementRecord::State::Hidden);
    constexpr int kRevealed = static_cast<int>(AchievementRecord::State::Revealed);
    constexpr int kUnlocked = static_cast<int>(AchievementRecord::State::Unlocked);
    using Kind = AchievementChange::Kind;
    const int total = std::max(0, achievement.totalSteps);
    row.state = std::clamp(row.state, kHidden, kUnlocked);
    // Stored steps above the project's total are cut to it: 12 stored with a total of 10 become
    // 10. For an incremental achievement the check at the end then unlocks it, even if the change
    // was only a reveal.
    row.steps = std::clamp(row.steps, 0, total);
    switch (change.kind) {
        case Kind::Reveal:
            row.state = std::max(row.state, kRevealed);
            break;
        case Kind::Unlock:
            row.state = kUnlocked;
            row.steps = total;
            break;
        case Kind::Increment: {
            // The sum is formed in 64 bits so that a huge increment cannot overflow before it is
            // limited. With 8 steps, an increment of 5 and a total of 10, it is 13, stored as 10.
            // Negative increments count as 0 but still reveal the achievement.
            const int64_t raised = int64_t{row.steps} + std::max(0, change.steps);
            row.steps = static_cast<int>(std::min<int64_t>(raised, total));
            row.state = std::max(row.state, kRevealed);
            break;
        }
        case Kind::SetStepsAtLeast:
            // A lower request never takes progress away: with 7 steps stored, asking for at least
            // 4 leaves 7.
            row.steps = std::max(row.steps, std::clamp(change.steps, 0, total));
            row.state = std::max(row.state, kRevealed);
            break;
    }
    // The test for a positive total matters, because without it an incremental achievement with a
    // total of 0 would unlock on its first reveal, as 0 >= 0.
    if (achievement.incremental && total > 0 && row.steps >= total) {
        row.state = kUnlocked;
    }
    return row;
}

std::optional<ServiceDatabase::AchievementRow> ServiceDatabase::ChangeAchievement(
    const std::string& account, const PlayGamesProject::Achievement& achievement,
    const AchievementChange& change, std::string& error) {
    // Reading, changing and writing under one lock makes increments from two devices add up
    // instead of one overwriting the other.
    Transaction transaction(_db);
    if (!transaction.begun()) {
        error = ErrorOf(_db);
        return std::nullopt;
    }
    // Starting point for an achievement this account has not changed yet; a stored row replaces
    // both state and steps.
    AchievementRow row{
        achievement.id,
        static_cast<int>(achievement.initiallyHidden ? AchievementRecord::State::Hidden
                                                     : AchievementRecord::State::Revealed),
        0};
    {
        // The inner block finalises the SELECT before the upsert and the commit, so no read is
        // left open on the table being written.
        Statement select(_db,
                         "SELECT state, steps FROM achievements WHERE account = ?1 AND id = ?2");
        select.Text(1, account).Text(2, achievement.id);
        if (select.Row()) {
            row.state = static_cast<int>(select.ColumnInt(0));
            // Limited while still 64 bits wide, since narrowing a larger value to int first could
            // turn it into an unrelated number.
            row.steps = static_cast<int>(std::clamp<int64_t>(select.ColumnInt(1), 0, INT32_MAX));
        } else if (!select.ok()) {
            error = select.error();
            return std::nullopt;
        }
    }
    row = ApplyAchievementChange(row, achievement, change);
    // The row is written even when the change had no effect, so a later Achievements call will
    // list it.
    Statement upsert(_db,
                     "INSERT OR REPLACE INTO achievements (account, id, state, steps) "
                     "VALUES (?1, ?2, ?3, ?4)");
    upsert.Text(1, account).Text(2, achievement.id).Int(3, row.state).Int(4, row.steps);
    if (!upsert.Run()) {
        error = upsert.error();
        return std::nullopt;
    }
    if (!transaction.Commit()) {
        error = ErrorOf(_db);
        return std::nullopt;
    }
    return row;
}

}  // namespace playgames
