// The cloud save slot's queue: one per signed-in player, the read first, one request to the
// service at a time.

#include "persistence/GPG_AutoCloudSaveSystem.h"

#include <utility>
#include <vector>

#include "collection/Bank.h"
#include "collection/Compendium.h"
#include "persistence/PreferenceKeys.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/Log.h"
#include "platform/playgames/PlayGames.h"
#include "services/GPGManager.h"

namespace {

using playgames::SavedGameStatus;

// The usual path is SignedOut, Reading, Ready. AwaitingChoice leads to Reading or straight to
// Ready, depending on the answer. Pump sends requests only in Reading and Ready, and HeldBack ends
// only with the session or a class-wide reset.
enum class Phase {
    SignedOut,
    AwaitingChoice,  // another account signed in: waits for the player's choice
    Reading,         // the first read after the sign-in
    Ready,           // read and merged: writes go out
    HeldBack,        // the read kept failing: nothing is written until the next sign-in
};

struct PendingLoad {
    GPG_AutoCloudSaveSystem::LoadCallback callback;
};

// The queue's whole state sits in one object, so the class-wide reset is a single assignment.
// `phase` and `busy` together decide what Pump may send.
struct CloudState {
    bool initialised = false;
    Phase phase = Phase::SignedOut;
    std::string playerId;
    std::string playerName;
    /// Bumped by every change of player, so answers of an earlier sign-in are ignored.
    uint64_t session = 0;
    /// An open, read or commit is waiting for the service.
    bool busy = false;
    /// The first read replaces the local progress instead of merging into it.
    bool replaceLocal = false;
    // Failed tries of the first read in this session; later reads are not counted.
    int readAttempts = 0;
    // One read answers all of these, including those added while it was under way.
    std::vector<PendingLoad> loads;
    // A single flag for any number of save requests: one commit meets them all, and their
    // callbacks collect in writeCallbacks.
    bool writeWanted = false;
    std::vector<GPG_AutoCloudSaveSystem::SaveCallback> writeCallbacks;
    GPG_AutoCloudSaveSystem::AccountQuestion question;
    EventToken authenticated;
};

CloudState& State() {
    static CloudState state;
    return state;
}

// The event clears its subscribers on a class-wide reset, as this state is cleared.
const ClassStateReset kReset{[] { State() = CloudState{}; }};

// The name depends on the player, so playerId must be set before a request is started.
std::string SlotName() {
    return std::string(GPG_AutoCloudSaveSystem::kSaveNamePrefix) + State().playerId;
}

// Declared ahead because the read handlers call it and it in turn starts the reads.
void Pump();

/// The local progress becomes the record's: the player chose the account's progress.
void ReplaceLocalProgress(const CloudSaveData& record) {
    // The totals are overwritten, not added up: a device with 500 coins and a record with 120 ends
    // at 120.
    Bank::SetCoinsAmount(record.coinsCount);
    Bank::SetFragmentsAmount(record.fragmentsCount);
    // A record whose collection could not be read carries none: the local one stays.
    if (!record.collectionList.empty()) {
        Compendium::ImportCollectedItemsList(record.collectionList);
        Compendium::SaveCompendiumData(false);
    }
    PreferenceKeys::Write(PreferenceKeys::BonusLevel, record.bonusLevel);
    Log::Info("DBug: Cloud progress of " + State().playerName + " loaded over this device's");
}

// `record` is null when there is none. FinishRead passes the address of a local, so a callback
// that needs the record later must copy it.
void AnswerLoads(bool success, const std::string& message, const CloudSaveData* record) {
    // The list is emptied before the first callback runs, so a callback may call LoadFromCloud:
    // its request goes into the new list and does not disturb this loop.
    for (PendingLoad& load : std::exchange(State().loads, {})) {
        if (load.callback) {
            load.callback(success, message, record);
        }
    }
}

// Sorts the bytes into three cases. None at all means a slot without data, which is a successful
// read with no record; a readable record is handed on; one too large or unreadable is a failure.
void FinishRead(const std::vector<uint8_t>& bytes) {
    CloudState& s = State();
    s.busy = false;
    std::optional<CloudSaveData> record;
    if (bytes.size() > GPG_AutoCloudSaveSystem::kMaxRecordBytes) {
        Log::Warning("DBug: Cloud save of " + std::to_string(bytes.size()) +
                     " bytes is larger than a saved game can be; left unread");
    } else if (!bytes.empty()) {
        record = CloudSaveData::FromBytes(bytes);
    }
    if (!bytes.empty() && !record) {
        // A record this game cannot read changes nothing here, and is not written over.
        if (s.phase == Phase::Reading) {
            s.phase = Phase::HeldBack;
            Log::Warning(
                "DBug: Cloud save could not be read; this device's progress is not "
                "written to the cloud until the next sign-in");
        }
        AnswerLoads(false, "LoadGameData: the saved game could not be read", nullptr);
        Pump();
        return;
    }
    const bool firstRead = s.phase == Phase::Reading;
    if (firstRead) {
        // The replacement comes before the loads are answered, so listeners to CloudDataRetrieved
        // find the local progress already replaced. If the slot is empty, the device keeps its
        // progress even though the player chose the cloud.
        if (record && s.replaceLocal) {
            ReplaceLocalProgress(*record);
        }
        s.replaceLocal = false;
        s.phase = Phase::Ready;
        // Stored only after a successful read. If the read fails after the player chose the cloud,
        // the earlier account stays stored and the next sign-in asks again.
        PreferenceKeys::Write(PreferenceKeys::CloudSyncedPlayer, s.playerId);
    }
    if (record) {
        AnswerLoads(true, "LoadGameData: Succeeded", &*record);
    } else {
        AnswerLoads(true, "LoadGameData: No data saved to the cloud yet...", nullptr);
    }
    Pump();
}

// Only the first read is tried again, since no write may go out before it succeeds.
void ReadFailed(const std::string& status) {
    CloudState& s = State();
    s.busy = false;
    if (s.phase != Phase::Reading) {
        // A later read: its callers hear nothing, as a failed read always was.
        s.loads.clear();
        Pump();
        return;
    }
    if (++s.readAttempts < GPG_AutoCloudSaveSystem::kReadAttempts) {
        // The pause doubles with each failure: 1, 2, then 4 times kFirstRetrySeconds, for as long
        // as kReadAttempts allows.
        double pause = GPG_AutoCloudSaveSystem::kFirstRetrySeconds * (1 << (s.readAttempts - 1));
        const uint64_t session = s.session;
        s.busy = true;  // the retry holds the queue
        DelayedCall::After(
            pause,
            [session] {
                // A change of player during the pause has already cleared the flag and may have
                // started a request of its own, so an outdated retry must not touch it.
                if (State().session == session) {
                    State().busy = false;
                    Pump();
                }
            },
            nullptr, true);
        return;
    }
    // Set before the callbacks run, so a callback that asks for another save is refused at once
    // instead of being queued.
    s.phase = Phase::HeldBack;
    s.loads.clear();
    Log::Warning("DBug: Cloud save could not be read (" + status +
                 "); this device's progress is not written to the cloud until the next sign-in");
    for (auto& callback : std::exchange(s.writeCallbacks, {})) {
        if (callback) {
            callback(false, "Error saving game: " + status);
        }
    }
    s.writeWanted = false;
}

// Opens the slot, then reads it, both asynchronously. Pump is the only caller and has checked that
// the client exists and nothing is in flight.
void StartRead() {
    CloudState& s = State();
    playgames::PlayGamesClient* client = playgames::PlayGames::Client();
    s.busy = true;
    // The handlers carry this copy. EndSession raises the number, so an answer meant for an
    // earlier sign-in is recognised and leaves the new session's state alone.
    const uint64_t session = s.session;
    client->OpenSavedGame(SlotName(), [session](SavedGameStatus status,
                                                const playgames::SavedGameMetadata& metadata) {
        if (State().session != session) {
            return;
        }
        if (status != SavedGameStatus::Success) {
            Log::Warning(std::string("DBug: Error opening game: ") + playgames::StatusName(status));
            ReadFailed(playgames::StatusName(status));
            return;
        }
        playgames::PlayGamesClient* reader = playgames::PlayGames::Client();
        if (reader == nullptr) {
            return;
        }
        reader->ReadSavedGame(
            metadata, [session](SavedGameStatus readStatus, const std::vector<uint8_t>& bytes) {
                if (State().session != session) {
                    return;
                }
                if (readStatus != SavedGameStatus::Success) {
                    Log::Warning(std::string("DBug: Error reading game: ") +
                                 playgames::StatusName(readStatus));
                    ReadFailed(playgames::StatusName(readStatus));
                    return;
                }
                FinishRead(bytes);
            });
    });
}

void StartWrite() {
    CloudState& s = State();
    playgames::PlayGamesClient* client = playgames::PlayGames::Client();
    s.busy = true;
    // The flag is cleared and the callbacks are taken before the request goes out. A save asked
    // for while this one is in flight therefore sets the flag again and gets its own commit, with
    // newer progress.
    s.writeWanted = false;
    // Shared because the open handler passes the list on to the commit handler, and both run after
    // this function has returned.
    auto callbacks = std::make_shared<std::vector<GPG_AutoCloudSaveSystem::SaveCallback>>(
        std::exchange(s.writeCallbacks, {}));
    const uint64_t session = s.session;
    client->OpenSavedGame(SlotName(), [session, callbacks](
                                          SavedGameStatus status,
                                          const playgames::SavedGameMetadata& metadata) {
        if (State().session != session) {
            return;
        }
        playgames::PlayGamesClient* writer = playgames::PlayGames::Client();
        if (status != SavedGameStatus::Success || writer == nullptr) {
            Log::Warning(std::string("DBug: Error opening game: ") + playgames::StatusName(status));
            State().busy = false;
            Pump();
            return;
        }
        // Built now, so the record holds the state of the moment the slot opened.
        const std::vector<uint8_t> bytes = CloudSaveData::GetGameDataForSaving().ToBytes();
        writer->CommitSavedGame(metadata, {}, bytes,
                                [session, callbacks](SavedGameStatus written,
                                                     const playgames::SavedGameMetadata& after) {
                                    if (State().session != session) {
                                        return;
                                    }
                                    // Cleared before the callbacks, so one of them may ask for
                                    // another save and start it straight away. The Pump after the
                                    // loop then finds the queue busy and does nothing.
                                    State().busy = false;
                                    for (auto& callback : *callbacks) {
                                        if (!callback) {
                                            continue;
                                        }
                                        if (written == SavedGameStatus::Success) {
                                            callback(true,
                                                     "Game " + after.description + " written");
                                        } else {
                                            callback(false, std::string("Error saving game: ") +
                                                                playgames::StatusName(written));
                                        }
                                    }
                                    Pump();
                                });
    });
}

/// Sends the next request when nothing is in flight: a read first, then one write.
void Pump() {
    CloudState& s = State();
    // Nothing is lost by returning: the wanted read or write stays in the state until the next
    // call.
    if (s.busy || playgames::PlayGames::Client() == nullptr) {
        return;
    }
    // The first read goes out whether or not anyone waits for it, because it decides if writes are
    // allowed. In AwaitingChoice neither branch applies, so a save asked for then waits for the
    // player's answer.
    if (s.phase == Phase::Reading || (s.phase == Phase::Ready && !s.loads.empty())) {
        StartRead();
    } else if (s.phase == Phase::Ready && s.writeWanted) {
        StartWrite();
    }
}

void EndSession() {
    CloudState& s = State();
    // Raising the number disowns whatever is in flight, which is why `busy` can be cleared below
    // although the service may still answer.
    ++s.session;
    s.phase = Phase::SignedOut;
    s.playerId.clear();
    s.busy = false;
    s.replaceLocal = false;
    s.readAttempts = 0;
    s.writeWanted = false;
    // The phase is already SignedOut here, so a callback that asks again is refused at once and
    // cannot slip into the next player's queue.
    AnswerLoads(false, GPG_AutoCloudSaveSystem::kNotAuthenticated, nullptr);
    for (auto& callback : std::exchange(s.writeCallbacks, {})) {
        if (callback) {
            callback(false, GPG_AutoCloudSaveSystem::kNotAuthenticated);
        }
    }
}

void OnAuthenticated(bool authenticated) {
    CloudState& s = State();
    const std::string player = Brisko::GPG::GPGManager::PlayerId();
    if (!authenticated || player.empty()) {
        // A failed attempt ends the session only when nobody is signed in any more; otherwise the
        // running session goes on.
        if (!Brisko::GPG::GPGManager::IsAuthenticated()) {
            EndSession();
        }
        return;
    }
    if (player == s.playerId) {
        return;  // the same player again: the slot was read for this sign-in already
    }
    // A direct switch from one account to another passes here too, so the old player's waiting
    // requests are answered and not carried over to the new slot.
    EndSession();
    s.playerId = player;
    s.playerName = Brisko::GPG::GPGManager::PlayerName();
    // The sign-in's own read hands its record to whoever merges it.
    s.loads.push_back({[](bool, const std::string&, const CloudSaveData* record) {
        // An empty slot, an unreadable record and a sign-out all arrive with a null record and
        // raise no event.
        if (record != nullptr) {
            GPG_AutoCloudSaveSystem::CloudDataRetrieved.Raise(*record);
        }
    }});
    const std::string synced = PreferenceKeys::Read(PreferenceKeys::CloudSyncedPlayer);
    // An empty value means no account has been synced from this device yet, so the read starts
    // without a question. With A stored, a sign-in by A reads at once and one by B asks first.
    if (!synced.empty() && synced != player) {
        s.phase = Phase::AwaitingChoice;
        Log::Info("DBug: Cloud save: another account signed in; waiting for the player's choice");
        // If no window has registered yet, the phase alone keeps the question open, and the window
        // asks it from its Awake.
        if (s.question) {
            s.question(s.playerName);
        }
        return;
    }
    s.phase = Phase::Reading;
    Pump();
}

}  // namespace

void GPG_AutoCloudSaveSystem::Init() {
    CloudState& s = State();
    // A repeated call must not subscribe a second time. A class-wide reset clears the flag, after
    // which Init has to be called again.
    if (s.initialised) {
        return;
    }
    s.initialised = true;
    s.authenticated = Brisko::GPG::GPGManager::OnGPGAuthenticated.Subscribe(OnAuthenticated);
}

bool GPG_AutoCloudSaveSystem::Authenticated() {
    return Brisko::GPG::GPGManager::IsAuthenticated();
}

void GPG_AutoCloudSaveSystem::SaveToCloud(SaveCallback callback) {
    CloudState& s = State();
    // Both tests matter: the service can report a signed-in player before OnAuthenticated has
    // opened a session here, and a session can still be open when the service no longer does.
    if (!Authenticated() || s.phase == Phase::SignedOut) {
        if (callback) {
            callback(false, kNotAuthenticated);
        }
        return;
    }
    if (s.phase == Phase::HeldBack) {
        if (callback) {
            callback(false, "Error saving game: the saved game could not be read");
        }
        return;
    }
    // Only the wish is queued; the record is built when the slot opens. Three calls during the
    // first read end in one commit that answers three callbacks.
    s.writeCallbacks.push_back(std::move(callback));
    s.writeWanted = true;
    Pump();
}

void GPG_AutoCloudSaveSystem::LoadFromCloud(LoadCallback callback) {
    CloudState& s = State();
    if (!Authenticated() || s.phase == Phase::SignedOut) {
        if (callback) {
            callback(false, kNotAuthenticated, nullptr);
        }
        return;
    }
    // During a read this joins the list that read will answer, and no further request is made.
    s.loads.push_back({std::move(callback)});
    Pump();
}

void GPG_AutoCloudSaveSystem::SetAccountQuestion(AccountQuestion question) {
    State().question = std::move(question);
}

bool GPG_AutoCloudSaveSystem::AwaitingAccountChoice() {
    return State().phase == Phase::AwaitingChoice;
}

std::string GPG_AutoCloudSaveSystem::AwaitingPlayerName() {
    return State().phase == Phase::AwaitingChoice ? State().playerName : std::string();
}

void GPG_AutoCloudSaveSystem::AnswerAccountChoice(bool keepThisDevice) {
    CloudState& s = State();
    // An answer that comes after a sign-out is ignored; acting on it would open the queue without
    // a player.
    if (s.phase != Phase::AwaitingChoice) {
        return;
    }
    if (keepThisDevice) {
        // This device's progress goes to the account's slot as it is; no merge.
        s.loads.clear();
        // Going straight to Ready skips the read, so the account's slot is written without being
        // looked at. The sign-in's own load was just dropped, so CloudDataRetrieved is not raised
        // either.
        s.phase = Phase::Ready;
        PreferenceKeys::Write(PreferenceKeys::CloudSyncedPlayer, s.playerId);
        Log::Info("DBug: Cloud save: this device's progress is kept for " + s.playerName);
        // No caller is waiting for this write, so the flag is set without a callback.
        s.writeWanted = true;
    } else {
        // Only marks the choice. FinishRead replaces the progress once a readable record has
        // arrived, so a failed read leaves this device as it was.
        s.replaceLocal = true;
        s.phase = Phase::Reading;
    }
    Pump();
}

// Also true during the pause before a retry, when no request is with the service.
bool GPG_AutoCloudSaveSystem::Busy() {
    return State().busy;
}

// Stays true through the retries, but is false while the player's choice is still open.
bool GPG_AutoCloudSaveSystem::ReadPending() {
    return State().phase == Phase::Reading;
}

bool GPG_AutoCloudSaveSystem::WritesHeldBack() {
    return State().phase == Phase::HeldBack;
}
