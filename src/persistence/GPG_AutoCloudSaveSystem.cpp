// The cloud save slot's requests. The Play Games client has no saved-games connection yet, so
// only the signed-out answers are given; a signed-in request goes no further.

#include "persistence/GPG_AutoCloudSaveSystem.h"

#include "platform/engine/ClassState.h"
#include "services/GPGManager.h"

namespace {
bool& initialised() {
    static bool value = false;
    static ClassStateReset reset{[] { value = false; }};
    return value;
}
}  // namespace

void GPG_AutoCloudSaveSystem::Init() {
    if (initialised()) {
        return;
    }
    initialised() = true;
    // The event clears its subscribers on a class-wide reset, as the flag above is cleared.
    Brisko::GPG::GPGManager::OnGPGAuthenticated.Subscribe([](bool authenticated) {
        if (!authenticated) {
            return;
        }
        LoadFromCloud([](bool, const std::string&, const CloudSaveData* record) {
            if (record != nullptr) {
                CloudDataRetrieved.Raise(*record);
            }
        });
    });
}

bool GPG_AutoCloudSaveSystem::Authenticated() {
    return Brisko::GPG::GPGManager::IsAuthenticated();
}

void GPG_AutoCloudSaveSystem::SaveToCloud(SaveCallback callback) {
    if (!Authenticated()) {
        if (callback) {
            callback(false, kNotAuthenticated);
        }
        return;
    }
    // Opening and committing the slot come with the client's saved-games connection.
}

void GPG_AutoCloudSaveSystem::LoadFromCloud(LoadCallback callback) {
    if (!Authenticated()) {
        if (callback) {
            callback(false, kNotAuthenticated, nullptr);
        }
        return;
    }
    // Opening and reading the slot come with the client's saved-games connection.
}
