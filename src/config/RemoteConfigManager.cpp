/*
 * Holds the settings in force and lets one service answer per Init replace them. Init resets the
 * state, adds a frame hook that asks the service to deliver its answers, and starts the fetch;
 * OnAnswer removes the hook, picks the settings out of the answer and passes them to
 * FetchCompleted. Readers get the same settings object throughout, with defaults until a remote
 * answer has been merged in. The service has to be set before Init, otherwise nothing is fetched.
 */
#include "config/RemoteConfigManager.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "collection/DailyBonusManager.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

struct ManagerState {
    std::unique_ptr<RemoteConfigSettings> settings;
    std::shared_ptr<RemoteConfigService> service;
    std::optional<ConfigOrigin> origin;
    FrameHookHandle deliveryHook;
    bool fetchComplete = false;
    bool awaitingFetch = false;
};

ManagerState& Data() {
    static ManagerState state;
    return state;
}

// Creates the defaults on first use, so reading the settings works even before Init has run.
RemoteConfigSettings& Settings() {
    ManagerState& d = Data();
    if (!d.settings) {
        d.settings = std::make_unique<RemoteConfigSettings>();
    }
    return *d.settings;
}

const ClassStateReset kReset{[] { Data() = ManagerState{}; }};

void StopDelivery() {
    ManagerState& d = Data();
    // An id of 0 marks that no hook is registered, which makes a second call harmless.
    if (d.deliveryHook.id != 0) {
        Engine::RemoveFrameHook(d.deliveryHook);
        d.deliveryHook = {};
    }
}

// The service's app configuration holds the settings under their key; an answer without it (or
// one that cannot be read) leaves the current settings, as reading a key with a default does.
std::string SettingsText(const ConfigAnswer& answer) {
    // With exceptions turned off, malformed text gives a discarded value instead of throwing, and
    // the next test catches it.
    auto config = nlohmann::ordered_json::parse(answer.appConfig, nullptr, false);
    if (config.is_discarded() || !config.is_object()) {
        return Settings().ToJson().dump();
    }
    auto it = config.find(RemoteConfigManager::kSettingsKey);
    if (it == config.end()) {
        return Settings().ToJson().dump();
    }
    return it->dump();
}

void OnAnswer(const ConfigAnswer& answer) {
    StopDelivery();
    RemoteConfigManager::FetchCompleted(answer.origin, SettingsText(answer));
}

}  // namespace

std::string_view OriginName(ConfigOrigin origin) {
    switch (origin) {
        case ConfigOrigin::Default:
            return "Default";
        case ConfigOrigin::Cached:
            return "Cached";
        case ConfigOrigin::Remote:
            return "Remote";
    }
    return "Default";
}

void RemoteConfigManager::SetService(std::shared_ptr<RemoteConfigService> service) {
    Data().service = std::move(service);
}

void RemoteConfigManager::Init() {
    ManagerState& d = Data();
    // A hook from an earlier Init is removed first, so repeated calls do not leave two of them
    // polling.
    StopDelivery();
    d.settings = std::make_unique<RemoteConfigSettings>();
    d.fetchComplete = false;
    d.origin.reset();
    // There is one fetch per run; its answer comes through FetchCompleted.
    d.awaitingFetch = true;
    if (!d.service) {
        return;
    }
    // The hook holds a weak reference, so it does not keep a service alive after SetService has
    // replaced it.
    std::weak_ptr<RemoteConfigService> service = d.service;
    d.deliveryHook = Engine::AddFrameHook(FramePhase::Update, [service] {
        if (auto s = service.lock()) {
            s->DeliverAnswers();
        }
    });
    // The fetch comes after the hook is stored: a service that answers inside this call runs
    // OnAnswer at once, and StopDelivery must already find the hook to remove.
    d.service->Fetch({}, {}, OnAnswer);
}

const RemoteConfigSettings& RemoteConfigManager::settings() {
    if (!Data().fetchComplete) {
        Log::Warning(kQueriedBeforeFetchWarning);
    }
    return Settings();
}

const RemoteConfigSettings& RemoteConfigManager::PeekSettings() {
    return Settings();
}

bool RemoteConfigManager::fetchComplete() {
    return Data().fetchComplete;
}

std::optional<ConfigOrigin> RemoteConfigManager::origin() {
    return Data().origin;
}

void RemoteConfigManager::FetchCompleted(ConfigOrigin origin, std::string_view remoteSettings) {
    ManagerState& d = Data();
    // Drops an answer that arrives before Init and any further one after the first.
    if (!d.awaitingFetch) {
        return;
    }
    d.awaitingFetch = false;
    // The fetch counts as complete for every origin, and even if the JSON below turns out
    // unreadable, so the early-read warning stops either way.
    d.fetchComplete = true;
    d.origin = origin;
    if (origin != ConfigOrigin::Remote) {
        return;
    }
    auto json = nlohmann::ordered_json::parse(remoteSettings, nullptr, false);
    if (json.is_discarded()) {
        Log::Warning("RemoteSettings: the remote value is not valid JSON; the defaults stay");
        return;
    }
    // The bonus table may not outgrow the levels that have a reward.
    const auto& assets = DailyBonusManager::rewardAssets();
    // With 14 reward assets a table of 15 entries is refused; with no assets loaded there is no
    // limit.
    Settings().OverwriteFromJson(json, assets.empty() ? SIZE_MAX : assets.size());
    DailyBonusManager::ApplyRewardTable(Settings().DailyBonusRewards);
}

std::vector<std::pair<std::string, std::string>> RemoteConfigManager::ChangedValues() {
    const auto defaults = RemoteConfigSettings().ToJson();
    const auto current = Settings().ToJson();
    std::vector<std::pair<std::string, std::string>> changed;
    for (auto it = current.begin(); it != current.end(); ++it) {
        auto d = defaults.find(it.key());
        // Values are compared whole, so one altered bonus reward lists the complete
        // DailyBonusRewards array.
        if (d == defaults.end() || *d != it.value()) {
            changed.emplace_back(it.key(), it.value().dump());
        }
    }
    return changed;
}
