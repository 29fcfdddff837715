#include "platform/prefs/PrefsDatabase.h"

#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/engine/Log.h"

// On-disk form: one table, one row per key. `type` says which PrefValue alternative the row
// holds; `value` has no declared type, so SQLite keeps exactly what was bound. Every key and
// value reaches SQLite as a bound parameter; the SQL texts below are the only SQL there is.

namespace {

constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeText = 2;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
    "value)";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";
constexpr const char* kUpsert =
    "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";

constexpr int kBusyTimeoutMs = 5000;

enum class Outcome { Opened, Damaged, Failed };

/// What one attempt to open the file found.
struct Attempt {
    Outcome outcome = Outcome::Opened;
    std::string reason;
    SaveFailureKind kind = SaveFailureKind::Other;
};

bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string ErrorText(sqlite3* db, int rc) {
    std::string text =
        db != nullptr && sqlite3_errcode(db) == rc ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    // SQLite's own words ("disk I/O error", "unable to open database file") rarely say what
    // the system refused; its last errno does.
    int systemError = db != nullptr ? sqlite3_system_errno(db) : 0;
    if (systemError != 0 && (rc & 0xff) != SQLITE_FULL) {
        text += ": " + std::string(std::strerror(systemError));
    }
    return text;
}

/// What a player can do about a failed write: free room, make the folder writable, or else.
SaveFailureKind KindOf(sqlite3* db, int rc) {
    int primary = rc & 0xff;
    if (primary == SQLITE_FULL) {
        return SaveFailureKind::DiskFull;
    }
    if (primary == SQLITE_READONLY || primary == SQLITE_PERM) {
        return SaveFailureKind::ReadOnly;
    }
    switch (db != nullptr ? sqlite3_system_errno(db) : 0) {
        case ENOSPC:
        case EDQUOT:
            return SaveFailureKind::DiskFull;
        case EROFS:
        case EACCES:
        case EPERM:
            return SaveFailureKind::ReadOnly;
        default:
            return SaveFailureKind::Other;
    }
}

/// A reason the file cannot be a database at all, found before SQLite tries: its own message
/// for these is only "unable to open database file".
std::string BlockedPathReason(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::file_status status = fs::symlink_status(path, ec);
    if (fs::is_directory(status)) {
        return "a folder of that name is in the way";
    }
    if (fs::is_symlink(status) && !fs::exists(path, ec)) {
        return "it is a link to " + fs::read_symlink(path, ec).string() + ", which does not exist";
    }
    if (fs::is_symlink(status) && fs::is_directory(path, ec)) {
        return "it is a link to a folder";
    }
    return {};
}

/// Finalises a statement when it goes out of scope.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

/// Runs a statement that returns at most one text row (a pragma); `result` gets the row's text.
int RunPragma(sqlite3* db, const char* sql, std::string* result) {
    Statement s;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s.stmt, nullptr);
    if (rc != SQLITE_OK) {
        return rc;
    }
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        if (result != nullptr && result->empty()) {
            const auto* text = sqlite3_column_text(s.stmt, 0);
            *result = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        }
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

/// Reads one row into `values`; rows this version does not understand are left out.
void LoadRow(sqlite3_stmt* stmt, PrefMap& values) {
    const auto* keyText = static_cast<const char*>(sqlite3_column_blob(stmt, 0));
    std::string key(keyText != nullptr ? keyText : "",
                    static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
    int type = sqlite3_column_int(stmt, 1);
    int storage = sqlite3_column_type(stmt, 2);
    if (type == kTypeInt && storage == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
            values.insert_or_assign(std::move(key), static_cast<int>(v));
        }
    } else if (type == kTypeFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
        values.insert_or_assign(std::move(key), static_cast<float>(sqlite3_column_double(stmt, 2)));
    } else if (type == kTypeFloat && storage == SQLITE_NULL) {
        // SQLite stores a NaN as NULL.
        values.insert_or_assign(std::move(key), std::numeric_limits<float>::quiet_NaN());
    } else if (type == kTypeText && storage == SQLITE_TEXT) {
        const auto* text = static_cast<const char*>(sqlite3_column_blob(stmt, 2));
        values.insert_or_assign(std::move(key),
                                std::string(text != nullptr ? text : "",
                                            static_cast<size_t>(sqlite3_column_bytes(stmt, 2))));
    }
}

/// Opens the connection, checks the file and reads every row. On Damaged or Failed the
/// connection is closed again and `values` is untouched.
Attempt TryOpen(const std::string& path, sqlite3*& db, PrefMap& values) {
    Attempt attempt;
    auto fail = [&](Outcome outcome, std::string reason,
                    SaveFailureKind kind = SaveFailureKind::Other) {
        attempt.outcome = outcome;
        attempt.reason = std::move(reason);
        attempt.kind = kind;
        sqlite3_close_v2(db);
        db = nullptr;
        return attempt;
    };
    auto failWith = [&](int rc) {
        return fail(IsDamage(rc) ? Outcome::Damaged : Outcome::Failed, ErrorText(db, rc),
                    KindOf(db, rc));
    };

    if (std::string blocked = BlockedPathReason(path); !blocked.empty()) {
        return fail(Outcome::Failed, blocked);
    }
    // A file made now holds nothing yet: setting it up (its journal mode and its empty table)
    // is written without waiting for the disk, which costs a first start several syncs. Were
    // that lost, the next start would make it again; every save is synced as always.
    std::error_code sizeError;
    const bool made = std::filesystem::file_size(path, sizeError) == 0 || sizeError;
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        return fail(Outcome::Failed, ErrorText(db, rc), KindOf(db, rc));
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    const char* kSyncSaves = "PRAGMA synchronous = FULL";
    rc = RunPragma(db, made ? "PRAGMA synchronous = OFF" : kSyncSaves, nullptr);
    if (rc != SQLITE_OK) {
        return failWith(rc);
    }

    std::string mode;
    rc = RunPragma(db, "PRAGMA journal_mode = WAL", &mode);
    if (rc != SQLITE_OK) {
        return failWith(rc);
    }
    if (mode != "wal") {
        Log::Warning("Preferences: " + path + " could not use the WAL journal (mode " + mode + ")");
    }
    // A truncated file can open and even answer some queries; the check reads every page.
    std::string check;
    rc = RunPragma(db, "PRAGMA quick_check", &check);
    if (rc != SQLITE_OK) {
        return failWith(rc);
    }
    if (check != "ok") {
        return fail(Outcome::Damaged, check);
    }
    rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        return failWith(rc);
    }
    if (made && (rc = RunPragma(db, kSyncSaves, nullptr)) != SQLITE_OK) {
        return failWith(rc);
    }

    PrefMap loaded;
    Statement select;
    rc = sqlite3_prepare_v2(db, kSelectAll, -1, &select.stmt, nullptr);
    if (rc != SQLITE_OK) {
        // A "prefs" table with other columns: some other program's database, not ours.
        bool foreign = (rc & 0xff) == SQLITE_ERROR;
        return foreign ? fail(Outcome::Damaged, ErrorText(db, rc)) : failWith(rc);
    }
    while ((rc = sqlite3_step(select.stmt)) == SQLITE_ROW) {
        LoadRow(select.stmt, loaded);
    }
    if (rc != SQLITE_DONE) {
        return failWith(rc);
    }
    values = std::move(loaded);
    return attempt;
}

std::string TimeStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

/// Renames the damaged file (and its journal) to a free "<path>.damaged-<UTC time>" name.
/// Returns the new name, or an empty string with `error` set.
std::string MoveAside(const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string base = path + ".damaged-" + TimeStamp();
    std::string target = base;
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n) {
        target = base + "-" + std::to_string(n);
    }
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    // A journal left beside the old file must not be replayed into the new one.
    for (const char* suffix : {"-wal", "-journal"}) {
        if (fs::exists(path + suffix, ec)) {
            fs::rename(path + suffix, target + suffix, ec);
            if (ec) {
                fs::remove(path + suffix, ec);
            }
        }
    }
    fs::remove(path + "-shm", ec);
    return target;
}

int Bind(sqlite3_stmt* stmt, int index, std::string_view text) {
    return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8);
}

}  // namespace

std::unique_ptr<PrefsDatabase> PrefsDatabase::Open(const std::string& path, PrefMap& values,
                                                   SaveFailure& failure) {
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        std::filesystem::create_directories(parent, ec);
    }
    auto refuse = [&](SaveFailureKind kind, std::string reason, const std::string& message) {
        failure.kind = kind;
        failure.reason = std::move(reason);
        Log::Error(message);
        return std::unique_ptr<PrefsDatabase>();
    };

    sqlite3* db = nullptr;
    PrefMap loaded;
    Attempt attempt = TryOpen(path, db, loaded);
    if (attempt.outcome == Outcome::Damaged) {
        std::string moveError;
        std::string movedTo = MoveAside(path, moveError);
        if (movedTo.empty()) {
            return refuse(SaveFailureKind::Other,
                          "it is damaged (" + attempt.reason + ") and could not be moved aside (" +
                              moveError + ")",
                          "Preferences: " + path + " is damaged (" + attempt.reason +
                              ") and could not be moved aside (" + moveError +
                              "); changes are kept in memory only");
        }
        Attempt fresh = TryOpen(path, db, loaded);
        if (fresh.outcome != Outcome::Opened) {
            return refuse(fresh.kind,
                          "it was damaged and moved aside to " + movedTo +
                              ", but a new file could not be started (" + fresh.reason + ")",
                          "Preferences: " + path + " is damaged (" + attempt.reason +
                              "); moved it aside to " + movedTo +
                              " but could not start a new file (" + fresh.reason +
                              "); changes are kept in memory only");
        }
        Log::Error("Preferences: " + path + " is damaged (" + attempt.reason +
                   "); moved it aside to " + movedTo + " and started with defaults");
    } else if (attempt.outcome == Outcome::Failed) {
        return refuse(attempt.kind, attempt.reason,
                      "Preferences: cannot open " + path + " (" + attempt.reason +
                          "); changes are kept in memory only");
    }

    std::unique_ptr<PrefsDatabase> database(new PrefsDatabase());
    database->_db = db;
    for (auto [sql, stmt] :
         {std::pair{kUpsert, &database->_upsert}, std::pair{kDelete, &database->_delete},
          std::pair{kDeleteAll, &database->_deleteAll}}) {
        int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
        if (rc != SQLITE_OK) {
            std::string reason = ErrorText(db, rc);
            return refuse(KindOf(db, rc), reason,
                          "Preferences: cannot use " + path + " (" + reason +
                              "); changes are kept in memory only");
        }
    }
    values = std::move(loaded);
    return database;
}

PrefsDatabase::~PrefsDatabase() {
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_delete);
    sqlite3_finalize(_deleteAll);
    sqlite3_close_v2(_db);
}

bool PrefsDatabase::Commit(bool clearAll, const std::vector<PrefChange>& changes,
                           SaveFailure& failure) {
    auto step = [](sqlite3_stmt* stmt) {
        int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    };
    auto write = [&]() -> int {
        int rc = sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK && clearAll) {
            rc = step(_deleteAll);
        }
        for (size_t i = 0; rc == SQLITE_OK && i < changes.size(); ++i) {
            const PrefChange& change = changes[i];
            if (change.value == nullptr) {
                rc = Bind(_delete, 1, change.key);
                rc = rc == SQLITE_OK ? step(_delete) : rc;
                continue;
            }
            rc = Bind(_upsert, 1, change.key);
            if (rc == SQLITE_OK) {
                if (const int* i32 = std::get_if<int>(change.value)) {
                    rc = sqlite3_bind_int(_upsert, 2, kTypeInt);
                    rc = rc == SQLITE_OK ? sqlite3_bind_int(_upsert, 3, *i32) : rc;
                } else if (const float* f = std::get_if<float>(change.value)) {
                    rc = sqlite3_bind_int(_upsert, 2, kTypeFloat);
                    rc = rc == SQLITE_OK ? sqlite3_bind_double(_upsert, 3, *f) : rc;
                } else {
                    rc = sqlite3_bind_int(_upsert, 2, kTypeText);
                    rc = rc == SQLITE_OK ? Bind(_upsert, 3, std::get<std::string>(*change.value))
                                         : rc;
                }
            }
            rc = rc == SQLITE_OK ? step(_upsert) : rc;
        }
        return rc == SQLITE_OK ? sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) : rc;
    };

    int rc = write();
    if (rc == SQLITE_OK) {
        return true;
    }
    failure.reason = ErrorText(_db, rc);
    failure.kind = KindOf(_db, rc);
    if (sqlite3_get_autocommit(_db) == 0) {
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_reset(_upsert);
    sqlite3_reset(_delete);
    sqlite3_reset(_deleteAll);
    return false;
}
