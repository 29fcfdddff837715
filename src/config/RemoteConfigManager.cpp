#include "config/RemoteConfigManager.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "platform/engine/ClassState.h"
#include "platform/engine/Log.h"

namespace {

struct ManagerState {
    std::unique_ptr<RemoteConfigSettings> settings;
    bool fetchComplete = false;
    bool awaitingFetch = false;
};

ManagerState& Data() {
    static ManagerState state;
    return state;
}

RemoteConfigSettings& Settings() {
    ManagerState& d = Data();
    if (!d.settings) {
        d.settings = std::make_unique<RemoteConfigSettings>();
    }
    return *d.settings;
}

const ClassStateReset kReset{[] { Data() = ManagerState{}; }};

}  // namespace

void RemoteConfigManager::Init() {
    ManagerState& d = Data();
    d.settings = std::make_unique<RemoteConfigSettings>();
    d.fetchComplete = false;
    // The configuration client answers through FetchCompleted; there is one fetch per run.
    d.awaitingFetch = true;
}

const RemoteConfigSettings& RemoteConfigManager::settings() {
    if (!Data().fetchComplete) {
        Log::Warning(kQueriedBeforeFetchWarning);
    }
    return Settings();
}

bool RemoteConfigManager::fetchComplete() {
    return Data().fetchComplete;
}

void RemoteConfigManager::FetchCompleted(ConfigOrigin origin, std::string_view remoteSettings) {
    ManagerState& d = Data();
    if (!d.awaitingFetch) {
        return;
    }
    d.awaitingFetch = false;
    d.fetchComplete = true;
    if (origin != ConfigOrigin::Remote) {
        return;
    }
    auto json = nlohmann::ordered_json::parse(remoteSettings, nullptr, false);
    if (json.is_discarded()) {
        Log::Warning("RemoteSettings: the remote value is not valid JSON; the defaults stay");
        return;
    }
    Settings().OverwriteFromJson(json);
}
