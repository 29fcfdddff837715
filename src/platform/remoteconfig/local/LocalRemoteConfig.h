#pragma once
// The embedded remote configuration client: downloads the configured document on a worker
// thread and keeps the last good answer in the profile for the runs that cannot reach it.

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/remoteconfig/RemoteConfigService.h"
#include "platform/remoteconfig/local/ConfigDownload.h"

/// What the client fetches and where it keeps its cache.
struct LocalRemoteConfigOptions {
    /// The document's address (https://, loopback http:// or file://); empty: nothing to fetch.
    std::string url;
    /// The file holding the last good answer; empty: no cache (a run without a profile).
    std::filesystem::path cacheFile;
    DownloadLimits limits;
};

/// Answers Remote with a freshly downloaded JSON object (and caches it), Cached with the cached
/// one when the download fails or nothing is configured, and Default when neither is there.
class LocalRemoteConfig final : public RemoteConfigService {
public:
    /// The name of the cache file in a profile.
    static constexpr const char* kCacheFileName = "remote-config.json";
    /// How often a frame looks whether a fetch under way has finished.
    static constexpr double kAnswerPollSeconds = 0.05;

    explicit LocalRemoteConfig(LocalRemoteConfigOptions options);
    /// Ends a download still under way and waits for its thread.
    ~LocalRemoteConfig() override;
    LocalRemoteConfig(const LocalRemoteConfig&) = delete;
    LocalRemoteConfig& operator=(const LocalRemoteConfig&) = delete;

    uint64_t Fetch(const ConfigAttributes& userAttributes, const ConfigAttributes& appAttributes,
                   FetchCompleted completed) override;
    void DeliverAnswers() override;
    bool HasPendingFetch() const override;

    /// The answer for the options, worked out on the calling thread (what a fetch's worker does).
    static ConfigAnswer Resolve(const LocalRemoteConfigOptions& options,
                                const ConfigAttributes& attributes,
                                const std::atomic<bool>& cancel);

private:
    struct Pending {
        uint64_t request = 0;
        FetchCompleted completed;
    };

    LocalRemoteConfigOptions _options;
    std::atomic<bool> _cancel{false};
    mutable std::mutex _mutex;
    std::vector<ConfigAnswer> _arrived;
    std::vector<Pending> _pending;
    std::vector<std::thread> _workers;
    uint64_t _nextRequest = 1;
};
