#include "services/GPGManager.h"

#include "platform/engine/ClassState.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RecordReader.h"
#include "platform/prefs/PlayerPrefs.h"

namespace Brisko::GPG {

namespace {

struct ManagerState {
    std::vector<GPGManager::GPGConstant> constants;
    bool alreadyRequested = false;
    bool authenticated = false;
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
    return Data().authenticated;
}

const std::vector<GPGManager::GPGConstant>& GPGManager::GPGConstants() {
    return Data().constants;
}

bool GPGManager::alreadyRequestedThisSession() {
    return Data().alreadyRequested;
}

void GPGManager::Authenticate() {
    // Without a connected client the interactive attempt fails at once.
    AuthenticateCallback(false);
    AuthenticationStarted.Raise();
}

void GPGManager::SignOut() {
    Data().authenticated = false;
    AuthenticateCallback(false);
}

bool GPGManager::DontRequestSignin() {
    return PlayerPrefs::GetInt(kDisableSignInRequestKey, 0) != 0;
}

void GPGManager::RequestGPGSignIn(SignInCallback callback) {
    auto answer = [&callback](bool signedIn) {
        if (callback) {
            callback(signedIn);
        }
    };
    if (Data().alreadyRequested || DontRequestSignin()) {
        answer(false);
        return;
    }
    // The request window comes with the sign-in screens; until then the player cannot be asked,
    // so the request ends refused without counting as the one request of the run.
    answer(false);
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
        if (!name.empty() && !id.empty()) {
            constants.emplace_back(std::move(name), std::move(id));
        }
    }
    return constants;
}

void GPGManager::Awake() {
    if (Instance && Instance.Get() != this) {
        ::Destroy(gameObject());
        return;
    }
    Instance = this;
    Data().constants = GetGPGSConstants();
    Data().alreadyRequested = false;
}

void GPGManager::OnEnable() {
    if (Instance.Get() != this) {
        return;
    }
    // The silent attempt: no window, no AuthenticationStarted.
    AuthenticateCallback(false);
}

void GPGManager::OnDestroy() {
    if (Instance.Get() == this) {
        Instance.Reset();
    }
}

void GPGManager::AuthenticateCallback(bool result) {
    Data().authenticated = result;
    DelayedCall::SkipFrames(1, [result] {
        if (OnGPGAuthenticated.HasSubscribers()) {
            OnGPGAuthenticated.Raise(result);
        }
    });
}

}  // namespace Brisko::GPG
