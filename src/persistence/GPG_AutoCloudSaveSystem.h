#pragma once
// The cloud save slot: one saved game per player, read after sign-in and written on request.

#include <functional>
#include <string>

#include "persistence/CloudSaveData.h"
#include "platform/engine/Event.h"

/// Class-wide service without an instance. Every access to the saved games goes through the
/// sign-in manager's Play Games client.
class GPG_AutoCloudSaveSystem {
public:
    /// The answer to a write: success, and a message saying what happened.
    using SaveCallback = std::function<void(bool success, const std::string& message)>;
    /// The answer to a read: success, a message, and the record (null when none came back).
    using LoadCallback =
        std::function<void(bool success, const std::string& message, const CloudSaveData*)>;

    /// Prefix of the slot name; the signed-in player's identifier follows it.
    static constexpr const char* kSaveNamePrefix = "Lustrane_Save_";
    /// The message of a request made while signed out.
    static constexpr const char* kNotAuthenticated = "Not authenticated!";

    /// Raised with the record of every read that produced one.
    static inline Event<const CloudSaveData&> CloudDataRetrieved{ClassWideEvent{}};

    /// Start-up step: reads the slot after every successful sign-in.
    static void Init();
    /// Writes a fresh record of the whole local state; `callback` may be empty.
    static void SaveToCloud(SaveCallback callback = {});
    /// Reads the slot and hands the outcome to `callback` (which may be empty).
    static void LoadFromCloud(LoadCallback callback);
    /// True when the player is signed in to Play Games.
    static bool Authenticated();
};
