#pragma once
// The class-wide holder of the tunable settings: defaults at start-up, a remote answer once.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/RemoteConfigSettings.h"
#include "platform/remoteconfig/RemoteConfigService.h"

/// Every part of the game reads the tunable values through `settings()`. One fetch per run
/// may replace them; until it answers, the built-in defaults are in force.
class RemoteConfigManager {
public:
    /// The key of the remote JSON object that holds the settings.
    static constexpr std::string_view kSettingsKey = "RemoteSettings";
    /// Logged on every read of the settings before the fetch has answered.
    static constexpr std::string_view kQueriedBeforeFetchWarning =
        "RemoteConfigManager settings queried before remote fetch completed. Return setting "
        "value will be the default";

    /// The configuration client the next `Init` asks (from the composition root).
    static void SetService(std::shared_ptr<RemoteConfigService> service);

    /// Start-up: fresh default settings, no answer yet, one fetch requested from the service;
    /// its answer is delivered by the frame loop.
    static void Init();
    /// The values in force; warns while the fetch has not answered.
    static const RemoteConfigSettings& settings();
    /// The values in force, without the early-read warning (for reports about the settings).
    static const RemoteConfigSettings& PeekSettings();
    /// Whether the configuration service has answered.
    static bool fetchComplete();
    /// Where the answer came from; nothing before it arrives.
    static std::optional<ConfigOrigin> origin();
    /// The service's answer: `remoteSettings` (the JSON text under the settings key) replaces
    /// the settings only when the answer is fresh from the remote end.
    static void FetchCompleted(ConfigOrigin origin, std::string_view remoteSettings);
    /// The members of the settings in force whose values differ from the built-in defaults,
    /// as (name, compact JSON text), in field order.
    static std::vector<std::pair<std::string, std::string>> ChangedValues();
};

/// The name of an origin as reports show it: "Default", "Cached" or "Remote".
std::string_view OriginName(ConfigOrigin origin);
