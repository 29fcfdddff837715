#pragma once
// The class-wide preference store the game uses: forwards to the store the app installs.

#include <memory>
#include <string>
#include <string_view>

#include "platform/prefs/PreferenceStore.h"

/// Class-wide access to the current PreferenceStore (see there for the semantics).
/// Until the app calls SetStore, and after ClassState::ResetAll, it is a fresh in-memory store.
class PlayerPrefs {
public:
    /// The integer under `key`, or `defaultValue` when absent or of another type.
    static int GetInt(std::string_view key, int defaultValue = 0);
    /// Stores an integer under `key` (pending until Save).
    static void SetInt(std::string_view key, int value);
    /// The float under `key`, or `defaultValue` when absent or of another type.
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    /// Stores a float under `key` (pending until Save).
    static void SetFloat(std::string_view key, float value);
    /// The text under `key`, or `defaultValue` when absent or of another type.
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    /// Stores a text under `key` (pending until Save).
    static void SetString(std::string_view key, std::string_view value);
    /// True when `key` holds a value of any type.
    static bool HasKey(std::string_view key);
    /// Removes `key` (pending until Save).
    static void DeleteKey(std::string_view key);
    /// Removes every key (pending until Save).
    static void DeleteAll();
    /// Commits every pending change; false (and an error logged) when that failed.
    static bool Save();

    /// Makes `store` the current store; null installs a fresh in-memory store. The previous
    /// store saves its pending changes when its last user lets it go.
    static void SetStore(std::shared_ptr<PreferenceStore> store);
    /// The current store.
    static std::shared_ptr<PreferenceStore> Store();
};
