#pragma once
// The cloud save slot: one saved game per player, read after sign-in and written on request.

#include <functional>
#include <string>

#include "persistence/CloudSaveData.h"
#include "platform/engine/Event.h"

/// Class-wide service without an instance. Every access to the saved games goes through the
/// run's play-games client.
///
/// Each signed-in player has one queue: after a sign-in the first operation is the read, and
/// writes asked for meanwhile are held and sent as one write after the merge. A failed read is
/// tried again a few times with growing pauses while writes stay held; when it keeps failing,
/// nothing is written for that sign-in, so the cloud copy is never replaced by a state that was
/// not merged with it. One open or commit is in flight at a time; saves asked for meanwhile
/// cause exactly one more write, whose record is built when the slot is opened.
///
/// The profile remembers which player its progress last synced with. When another player
/// signs in, nothing happens until the player has chosen (AnswerAccountChoice): keep this
/// device's progress for the new account, or load the account's progress.
class GPG_AutoCloudSaveSystem {
public:
    /// The answer to a write: success, and a message saying what happened.
    using SaveCallback = std::function<void(bool success, const std::string& message)>;
    /// The answer to a read: success, a message, and the record (null when none came back).
    using LoadCallback =
        std::function<void(bool success, const std::string& message, const CloudSaveData*)>;
    /// Asks the player about an account switch (the names of the accounts); the answer goes
    /// to AnswerAccountChoice. Set by the scene; without it the question waits.
    using AccountQuestion = std::function<void(const std::string& newPlayerName)>;

    /// Prefix of the slot name; the signed-in player's identifier follows it.
    static constexpr const char* kSaveNamePrefix = "Lustrane_Save_";
    /// The message of a request made while signed out.
    static constexpr const char* kNotAuthenticated = "Not authenticated!";
    /// Larger cloud records are refused unread.
    static constexpr size_t kMaxRecordBytes = 1024 * 1024;
    /// Reads made after a sign-in before writes are given up for that sign-in.
    static constexpr int kReadAttempts = 4;
    /// Pause before the first repeated read; each further one doubles it (unscaled seconds).
    static constexpr double kFirstRetrySeconds = 1.0;

    /// Raised with the record of every read that produced one.
    static inline Event<const CloudSaveData&> CloudDataRetrieved{ClassWideEvent{}};

    /// Start-up step: reads the slot after every change to signed in.
    static void Init();
    /// Writes a fresh record of the whole local state; `callback` may be empty.
    static void SaveToCloud(SaveCallback callback = {});
    /// Reads the slot and hands the outcome to `callback` (which may be empty).
    static void LoadFromCloud(LoadCallback callback);
    /// True when the player is signed in to Play Games.
    static bool Authenticated();

    /// Who asks the player about an account switch.
    static void SetAccountQuestion(AccountQuestion question);
    /// True while an account switch waits for the player's choice.
    static bool AwaitingAccountChoice();
    /// The name of the account whose sign-in waits for that choice.
    static std::string AwaitingPlayerName();
    /// The player's choice: true keeps this device's progress (written to the new account's
    /// slot), false loads the account's progress over the local one.
    static void AnswerAccountChoice(bool keepThisDevice);
    /// True while a request waits for the service or for its retry.
    static bool Busy();
    /// True while the first read after the sign-in has not finished.
    static bool ReadPending();
    /// True when writes were given up for this sign-in because the slot could not be read.
    static bool WritesHeldBack();
};
