/*
 * Runs sign-in attempts against the play-games client one at a time and reports each result twice:
 * directly to the callbacks that joined the attempt, and a frame later to the OnGPGAuthenticated
 * subscribers. Enabling the component makes a silent attempt, while Authenticate and an accepted
 * sign-in prompt make interactive ones. All of them meet in StartAttempt, whose class-wide state
 * decides whether a request starts an attempt, joins one or is parked behind it. Awake has to
 * claim Instance first, since OnEnable ignores any other object.
 */
#include "services/GPGManager.h"

#include "platform/engine/ClassState.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RecordReader.h"
#include "platform/playgames/PlayGames.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/RequestGPGSigninWindow.h"
#include "ui/UIManager.h"

namespace Brisko::GPG {

namespace {

struct ManagerState {
    std::vector<GPGManager::GPGConstant> constants;
    bool alreadyRequested = false;
    /// An attempt is waiting for the service; its joiners wait in `waiting`.
    bool attemptRunning = false;
    // Meaningful only while attemptRunning is true; it keeps its last value once the attempt ends.
    bool runningSilent = false;
    std::vector<GPGManager::SignInCallback> waiting;
    /// Interactive requests made while a silent attempt runs: they wait for it, and when it
    /// fails one interactive attempt follows for all of them.
    std::vector<GPGManager::SignInCallback> interactiveAfterSilent;
};

ManagerState& Data() {
    static ManagerState state;
    return state;
}

const ClassStateReset kReset{[] {
    Data() = ManagerState{};
    GPGManager::Instance.Reset();
}};

}  // namespace

bool GPGManager::IsAuthenticated() {
    const playgames::PlayGamesClient* client = playgames::PlayGames::Client();
    return client != nullptr && client->IsAuthenticated();
}

std::string GPGManager::PlayerId() {
    const playgames::PlayGamesClient* client = playgames::PlayGames::Client();
    return client != nullptr ? client->PlayerId() : std::string();
}

std::string GPGManager::PlayerName() {
    const playgames::PlayGamesClient* client = playgames::PlayGames::Client();
    return client != nullptr ? client->PlayerName() : std::string();
}

bool GPGManager::IsSigningIn() {
    return Data().attemptRunning;
}

const std::vector<GPGManager::GPGConstant>& GPGManager::GPGConstants() {
    return Data().constants;
}

bool GPGManager::alreadyRequestedThisSession() {
    return Data().alreadyRequested;
}

// An interactive request during a silent attempt is parked, any other request during an attempt
// shares its answer, and otherwise a new attempt starts. `then` may be empty, so every entry is
// tested before it is called.
void GPGManager::StartAttempt(bool silent, SignInCallback then) {
    ManagerState& d = Data();
    if (d.attemptRunning && d.runningSilent && !silent) {
        d.interactiveAfterSilent.push_back(std::move(then));
        return;
    }
    d.waiting.push_back(std::move(then));
    if (d.attemptRunning) {
        return;
    }
    playgames::PlayGamesClient* client = playgames::PlayGames::Client();
    if (client == nullptr) {
        // No service to ask: the attempt fails at once.
        auto waiting = std::exchange(d.waiting, {});
        AuthenticateCallback(false);
        for (auto& callback : waiting) {
            if (callback) {
                callback(false);
            }
        }
        return;
    }
    // Both flags are set before the call: if the client answered from inside Authenticate, setting
    // them afterwards would leave attemptRunning stuck at true and later requests would wait
    // forever.
    d.attemptRunning = true;
    d.runningSilent = silent;
    client->Authenticate(silent, [](bool signedIn) {
        ManagerState& state = Data();
        state.attemptRunning = false;
        // The lists are emptied and the flag cleared before any callback runs, so a callback that
        // asks for another sign-in starts a new attempt instead of changing the list being walked.
        auto waiting = std::exchange(state.waiting, {});
        auto interactive = std::exchange(state.interactiveAfterSilent, {});
        // With two requests parked behind a silent attempt, success answers both with true here.
        // Failure leaves them for the last loop, where they share one interactive attempt.
        if (signedIn) {
            waiting.insert(waiting.end(), interactive.begin(), interactive.end());
            interactive.clear();
        }
        AuthenticateCallback(signedIn);
        for (auto& callback : waiting) {
            if (callback) {
                callback(signedIn);
            }
        }
        // The first starts the interactive attempt, the others join it.
        for (auto& callback : interactive) {
            StartAttempt(false, std::move(callback));
        }
    });
}

void GPGManager::Authenticate() {
    StartAttempt(false, {});
    // Raised for every call, even one that joined or was parked; the silent attempt and the prompt
    // do not raise it.
    AuthenticationStarted.Raise();
}

void GPGManager::SignOut() {
    if (playgames::PlayGamesClient* client = playgames::PlayGames::Client()) {
        client->SignOut();
    }
    // Subscribers hear false even when there is no client; callbacks waiting on a running attempt
    // stay queued.
    AuthenticateCallback(false);
}

bool GPGManager::DontRequestSignin() {
    return PlayerPrefs::GetInt(kDisableSignInRequestKey, 0) != 0;
}

void GPGManager::RequestGPGSignIn(SignInCallback callback) {
    auto answer = [](const SignInCallback& report, bool signedIn) {
        if (report) {
            report(signedIn);
        }
    };
    if (Data().alreadyRequested || DontRequestSignin() || !RequestGPGSigninWindow::Instance) {
        answer(callback, false);
        return;
    }
    // Set only once the prompt is really going to be shown, so a refusal above does not use up the
    // session's single request.
    Data().alreadyRequested = true;
    UIManager::ShowUIAsync(RequestGPGSigninWindow::Instance,
                           [callback = std::move(callback), answer](bool yes) {
                               if (!yes) {
                                   answer(callback, false);
                                   return;
                               }
                               StartAttempt(false, callback);
                           });
}

std::vector<GPGManager::GPGConstant> GPGManager::GetGPGSConstants() {
    RecordReader record = RecordReader::Load(std::string(kConstantsRecord));
    std::vector<GPGConstant> constants;
    if (record.Json() == nullptr) {
        return constants;
    }
    for (RecordReader& constant : record.ReadObjects("constants")) {
        std::string name = constant.ReadString("name");
        std::string id = constant.ReadString("id");
        // An entry without a name or an identifier is skipped, and the rest still load.
        if (!name.empty() && !id.empty()) {
            constants.emplace_back(std::move(name), std::move(id));
        }
    }
    return constants;
}

void GPGManager::Awake() {
    // The first instance wins; a duplicate leaves the constants and the session flag untouched.
    if (Instance && Instance.Get() != this) {
        ::Destroy(gameObject());
        return;
    }
    Instance = this;
    Data().constants = GetGPGSConstants();
    Data().alreadyRequested = false;
}

void GPGManager::OnEnable() {
    // Keeps a duplicate handed to Destroy from starting an attempt if it is still enabled.
    if (Instance.Get() != this) {
        return;
    }
    // The silent attempt: no window, no AuthenticationStarted.
    StartAttempt(true, {});
}

void GPGManager::OnDestroy() {
    // A duplicate being destroyed must not clear the surviving instance.
    if (Instance.Get() == this) {
        Instance.Reset();
    }
}

// The delay means callbacks run directly by StartAttempt come before the event, although this is
// called ahead of them. The result is captured by value, so a later change of state does not alter
// what is raised.
void GPGManager::AuthenticateCallback(bool result) {
    DelayedCall::SkipFrames(1, [result] {
        if (OnGPGAuthenticated.HasSubscribers()) {
            OnGPGAuthenticated.Raise(result);
        }
    });
}

}  // namespace Brisko::GPG
