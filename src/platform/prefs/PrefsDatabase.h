#pragma once
// The SQLite file behind a PreferenceStore: opening with damage recovery, loading, committing.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/PrefValue.h"
#include "platform/prefs/SaveFailure.h"

struct sqlite3;
struct sqlite3_stmt;

/// One change for PrefsDatabase::Commit; a null `value` deletes the key.
struct PrefChange {
    std::string_view key;
    const PrefValue* value;
};

/// An open preference database file (WAL journal, synchronous FULL).
class PrefsDatabase {
public:
    /// Opens or creates the file at `path` and reads every stored value into `values`.
    /// A damaged file is moved aside with one logged error and a fresh file is started.
    /// Returns null, after logging one error, when the file cannot be used; `values` is
    /// then left untouched and `failure` says why.
    static std::unique_ptr<PrefsDatabase> Open(const std::string& path, PrefMap& values,
                                               SaveFailure& failure);

    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    /// Applies `changes` in one transaction, after deleting every row when `clearAll`.
    /// Returns false with the reason in `failure` when the transaction did not commit; the
    /// file then keeps its last committed state.
    bool Commit(bool clearAll, const std::vector<PrefChange>& changes, SaveFailure& failure);

private:
    PrefsDatabase() = default;

    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
};
