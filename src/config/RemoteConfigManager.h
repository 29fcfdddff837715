#pragma once
// The class-wide holder of the tunable settings: defaults at start-up, a remote answer once.

#include <string_view>

#include "config/RemoteConfigSettings.h"

/// Where a fetched configuration came from.
enum class ConfigOrigin { Default = 0, Cached = 1, Remote = 2 };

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

    /// Start-up: fresh default settings, no answer yet, one fetch requested.
    static void Init();
    /// The values in force; warns while the fetch has not answered.
    static const RemoteConfigSettings& settings();
    /// Whether the configuration service has answered.
    static bool fetchComplete();
    /// The service's answer: `remoteSettings` (the JSON text under the settings key) replaces
    /// the settings only when the answer is fresh from the remote end.
    static void FetchCompleted(ConfigOrigin origin, std::string_view remoteSettings);
};
