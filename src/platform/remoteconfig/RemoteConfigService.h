#pragma once
// The remote configuration service as the game sees it: one fetch, answered on the main thread.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

/// Where a fetched configuration came from.
enum class ConfigOrigin { Default = 0, Cached = 1, Remote = 2 };

/// The named values sent with a fetch (user or app attributes).
using ConfigAttributes = std::map<std::string, std::string>;

/// The answer to one fetch.
struct ConfigAnswer {
    /// The number `Fetch` returned for the request this answers.
    uint64_t request = 0;
    ConfigOrigin origin = ConfigOrigin::Default;
    /// The app configuration, a JSON object text whose members are the configured keys (empty
    /// for a default answer).
    std::string appConfig;
    /// Why no fresh answer could be had, or what went wrong beside it (logged as warnings by the
    /// game on the main thread).
    std::vector<std::string> warnings;
};

/// A remote configuration client. An Android build implements this over its own provider.
class RemoteConfigService {
public:
    using FetchCompleted = std::function<void(const ConfigAnswer& answer)>;

    virtual ~RemoteConfigService() = default;
    /// Requests the configuration with the two attribute records; `completed` runs later, from
    /// `DeliverAnswers`, never inside this call. Returns the request's number.
    virtual uint64_t Fetch(const ConfigAttributes& userAttributes,
                           const ConfigAttributes& appAttributes, FetchCompleted completed) = 0;
    /// Runs, on the calling (main) thread, the call-backs of every answer that has arrived.
    virtual void DeliverAnswers() = 0;
    /// Whether a fetch has not been delivered yet.
    virtual bool HasPendingFetch() const = 0;
};
