/*
 * Keeps preferences in a map in memory and writes changes to a database file only on Save or
 * Close. Setters and deletions edit _values and record what is pending: the changed keys in
 * _dirty, and a wipe of everything in _clearAll. SaveLocked turns that record into one commit and
 * clears it only on success, so a failed save can be repeated. Public methods take _mutex
 * themselves, while Find, OpenFile and SaveLocked expect the caller to hold it.
 */
#include "platform/prefs/PreferenceStore.h"

#include <cstring>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/prefs/PrefsDatabase.h"

namespace {

/// Same type and value; floats compare bit for bit, so -0 differs from 0 and NaN equals NaN.
bool Identical(const PrefValue& a, const PrefValue& b) {
    // Has to come first, since std::get<float>(b) throws when b holds another type. It also makes
    // int 1 and float 1.0 different values.
    if (a.index() != b.index()) {
        return false;
    }
    if (const float* fa = std::get_if<float>(&a)) {
        return std::memcmp(fa, &std::get<float>(b), sizeof(float)) == 0;
    }
    return a == b;
}

}  // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(std::string path) : _path(std::move(path)) {
    // An empty path opens no file and records no failure.
    if (_path.empty()) {
        return;
    }
    std::lock_guard lock(_mutex);
    SaveFailure failure;
    if (!OpenFile(failure)) {
        // Kept for the life of the store: SaveLocked then refuses to write pending changes, while
        // reads and setters go on working in memory.
        _unavailable = std::move(failure);
    }
}

PreferenceStore::~PreferenceStore() {
    try {
        Close();
    } catch (...) {
        // Nothing can be reported from here; the changes were logged as unsaved if it failed.
    }
}

// The pointer leads into _values, so use it only while the lock is held and before the entry is
// erased or the map replaced.
const PrefValue* PreferenceStore::Find(std::string_view key) const {
    auto it = _values.find(key);
    return it != _values.end() ? &it->second : nullptr;
}

void PreferenceStore::Set(std::string_view key, PrefValue value) {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    if (it != _values.end()) {
        if (Identical(it->second, value)) {
            return;  // unchanged: nothing to commit (a dirty key stays dirty)
        }
        it->second = std::move(value);
    } else {
        _values.emplace(std::string(key), std::move(value));
    }
    if (_dirty.find(key) == _dirty.end()) {
        _dirty.emplace(key);
    }
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(_mutex);
    const PrefValue* v = Find(key);
    const int* i = v != nullptr ? std::get_if<int>(v) : nullptr;
    return i != nullptr ? *i : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(_mutex);
    const PrefValue* v = Find(key);
    const float* f = v != nullptr ? std::get_if<float>(v) : nullptr;
    return f != nullptr ? *f : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(_mutex);
    const PrefValue* v = Find(key);
    const std::string* s = v != nullptr ? std::get_if<std::string>(v) : nullptr;
    return s != nullptr ? *s : std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

bool PreferenceStore::HasKey(std::string_view key) const {
    std::lock_guard lock(_mutex);
    return Find(key) != nullptr;
}

std::optional<PrefValue> PreferenceStore::TryGet(std::string_view key) const {
    std::lock_guard lock(_mutex);
    const PrefValue* value = Find(key);
    // Returns a copy, which stays valid after the lock is released.
    return value != nullptr ? std::optional<PrefValue>(*value) : std::nullopt;
}

void PreferenceStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    if (it == _values.end()) {
        return;
    }
    _values.erase(it);
    // The key stays in _dirty with no entry in _values; that combination is how a pending deletion
    // is represented.
    if (_dirty.find(key) == _dirty.end()) {
        _dirty.emplace(key);
    }
}

void PreferenceStore::DeleteAll() {
    std::lock_guard lock(_mutex);
    _values.clear();
    // The wipe covers earlier changes, so their keys can go. Keys set afterwards are marked again:
    // DeleteAll followed by SetInt("a", 1) leaves _clearAll true and only "a" in _dirty.
    _dirty.clear();
    _clearAll = true;
}

bool PreferenceStore::HasUnsavedChanges() const {
    std::lock_guard lock(_mutex);
    return _clearAll || !_dirty.empty();
}

bool PreferenceStore::IsFileUnavailable() const {
    std::lock_guard lock(_mutex);
    return _unavailable.has_value();
}

std::optional<SaveFailure> PreferenceStore::UnavailableReason() const {
    std::lock_guard lock(_mutex);
    return _unavailable;
}

int PreferenceStore::FailedSaveCount() const {
    std::lock_guard lock(_mutex);
    return _failedSaves;
}

std::optional<SaveFailure> PreferenceStore::LastSaveFailure() const {
    std::lock_guard lock(_mutex);
    return _lastFailure;
}

bool PreferenceStore::OpenFile(SaveFailure& failure) {
    PrefMap stored;
    _database = PrefsDatabase::Open(_path, stored, failure);
    if (_database == nullptr) {
        return false;
    }
    // The file is the truth for every key not changed since; pending changes win.
    PrefMap merged = _clearAll ? PrefMap{} : std::move(stored);
    // For example, with a=1 and b=2 in the file, a pending a=5 and a pending deletion of b, the
    // result is a=5 alone.
    for (const std::string& key : _dirty) {
        auto it = _values.find(key);
        if (it != _values.end()) {
            merged.insert_or_assign(key, it->second);
        } else if (auto old = merged.find(key); old != merged.end()) {
            merged.erase(old);
        }
    }
    _values = std::move(merged);
    return true;
}

bool PreferenceStore::SaveLocked() {
    if (!_clearAll && _dirty.empty()) {
        return true;
    }
    if (IsInMemory()) {
        _dirty.clear();
        _clearAll = false;
        return true;
    }
    // The pending changes stay recorded, and neither _failedSaves nor _lastFailure changes.
    if (_unavailable) {
        return false;  // reported once, when the store was made
    }
    SaveFailure failure;
    auto failed = [&] {
        ++_failedSaves;
        _lastFailure = std::move(failure);
        return false;
    };
    // Reopening after Close(): the file was read before, so pending changes merge over it.
    if (_database == nullptr && !OpenFile(failure)) {
        return failed();  // OpenFile logged why
    }
    std::vector<PrefChange> changes;
    changes.reserve(_dirty.size());
    for (const std::string& key : _dirty) {
        // Find gives null for a deleted key, which marks the change as a removal. The pointers
        // hold through Commit because the lock keeps _values unchanged.
        changes.push_back({key, Find(key)});
    }
    if (!_database->Commit(_clearAll, changes, failure)) {
        // Logged before failed() runs, because that moves failure away and its reason would be
        // lost.
        Log::Error("Preferences: could not save " + std::to_string(changes.size()) +
                   " change(s) to " + _path + " (" + failure.reason + "); they are kept in memory");
        return failed();
    }
    _dirty.clear();
    _clearAll = false;
    return true;
}

bool PreferenceStore::Save() {
    std::lock_guard lock(_mutex);
    return SaveLocked();
}

bool PreferenceStore::Close() {
    std::lock_guard lock(_mutex);
    bool saved = SaveLocked();
    // The file is released even when saving failed. The values remain readable, and a later Save
    // with pending changes reopens the file.
    _database.reset();
    return saved;
}
