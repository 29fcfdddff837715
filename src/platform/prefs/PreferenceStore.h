#pragma once
// A key-value store of player preferences (32-bit ints, floats, texts), kept in memory and
// saved to an SQLite file on demand; or in memory only.

#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/prefs/PrefValue.h"
#include "platform/prefs/SaveFailure.h"

class PrefsDatabase;

/// Preferences with typed values and defaults, cached in memory.
///
/// Writes change the cache at once and reach the file only through Save() (one transaction,
/// WAL journal, synchronous FULL), or through Close() / the destructor, which save what is
/// still pending. A value whose Save() returned true survives a kill of the process at any
/// instant. Each key holds one value of one type; reading it as another type returns the
/// given default (as the engine's store does), and setting it with another type replaces it.
/// A damaged file is moved aside to "<path>.damaged-<UTC time>" with one logged error and
/// the store starts empty. A file that cannot be opened at all when the store is made is
/// never written by that store (see IsFileUnavailable). All operations are safe to call from
/// several threads.
class PreferenceStore {
public:
    /// An in-memory store (tests, headless runs without a profile): Save() keeps nothing.
    PreferenceStore();
    /// A store saved to the SQLite file at `path` (created, with its folder, when missing).
    /// When the file cannot be opened, one error is logged and the store starts empty and
    /// stays in memory for its whole life: it never writes the file, even once the fault has
    /// gone, because its values were built on defaults and would overwrite what the file
    /// holds.
    explicit PreferenceStore(std::string path);
    /// Saves pending changes (Close()).
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// The integer under `key`, or `defaultValue` when absent or of another type.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    /// Stores an integer under `key`.
    void SetInt(std::string_view key, int value);
    /// The float under `key`, or `defaultValue` when absent or of another type.
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    /// Stores a float under `key`.
    void SetFloat(std::string_view key, float value);
    /// The text under `key`, or `defaultValue` when absent or of another type.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    /// Stores a text under `key` (any bytes; UTF-8 expected).
    void SetString(std::string_view key, std::string_view value);
    /// True when `key` holds a value of any type.
    bool HasKey(std::string_view key) const;
    /// The value under `key` with its type, or nothing (for tools that print any key).
    std::optional<PrefValue> TryGet(std::string_view key) const;
    /// Removes `key` and its value.
    void DeleteKey(std::string_view key);
    /// Removes every key.
    void DeleteAll();

    /// Commits every pending change in one transaction. On failure (logged as an error and
    /// counted in FailedSaveCount) the changes stay pending in memory for a later Save() and
    /// the file keeps its last committed state. True when nothing was pending; always false,
    /// without trying, when the file was unavailable from the start.
    bool Save();
    /// Saves pending changes and closes the file. The store keeps answering from memory; a
    /// later Save() opens the file again.
    bool Close();

    /// True when some change has not been committed yet.
    bool HasUnsavedChanges() const;
    /// True for a store without a file.
    bool IsInMemory() const { return _path.empty(); }
    /// True when the file could not be opened when the store was made: the store answers
    /// from memory and never writes the file.
    bool IsFileUnavailable() const;
    /// Why the file could not be opened when the store was made (nothing when it was).
    std::optional<SaveFailure> UnavailableReason() const;
    /// How many saves have failed so far (a store whose file is unavailable tries none).
    int FailedSaveCount() const;
    /// The most recent failed save, if any.
    std::optional<SaveFailure> LastSaveFailure() const;
    /// The file's path; empty for an in-memory store.
    const std::string& Path() const { return _path; }

private:
    const PrefValue* Find(std::string_view key) const;
    void Set(std::string_view key, PrefValue value);
    bool OpenFile(SaveFailure& failure);
    bool SaveLocked();

    const std::string _path;
    mutable std::mutex _mutex;
    std::unique_ptr<PrefsDatabase> _database;
    PrefMap _values;
    /// Keys changed (set or deleted) since the last commit.
    std::set<std::string, std::less<>> _dirty;
    /// DeleteAll() since the last commit.
    bool _clearAll = false;
    /// Set when the file could not be opened at construction: nothing is ever written then.
    std::optional<SaveFailure> _unavailable;
    int _failedSaves = 0;
    std::optional<SaveFailure> _lastFailure;
};
