#pragma once
// One bounded download of a configuration document (libcurl): https, loopback http or file.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>

#include "platform/remoteconfig/RemoteConfigService.h"

/// How long and how much one download may take.
struct DownloadLimits {
    std::chrono::milliseconds timeout{10'000};
    std::size_t maxBytes = 256 * 1024;
};

/// What a download brought back: the body, or why there is none.
struct DownloadResult {
    bool ok = false;
    std::string body;
    std::string error;
};

/// Why `url` may not be fetched, or empty when it may: only https:// (with certificate checks),
/// http:// to a loopback address, and file:// are taken.
std::string RefusalOf(const std::string& url);

/// Downloads `url` (checked by `RefusalOf`) on the calling thread, with the attributes as query
/// parameters of an http(s) request. No redirects are followed; an http(s) answer other than 200,
/// a body above the size cap and a time-out are errors. Setting `cancel` ends the download early.
DownloadResult Download(const std::string& url, const ConfigAttributes& attributes,
                        const DownloadLimits& limits, const std::atomic<bool>& cancel);
