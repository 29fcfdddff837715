/*
 * Fetches a JSON document on worker threads and hands the answers back on the thread that calls
 * `DeliverAnswers`. `Fetch` records the call-back under a request number and starts a worker,
 * which runs `Resolve`: download first, then the cache file. The finished answer waits in
 * `_arrived` until `DeliverAnswers` pairs it with its call-back by that number. `_mutex` guards
 * `_arrived` and `_pending`; `_cancel` is how the destructor reaches downloads still running.
 */
#include "platform/remoteconfig/local/LocalRemoteConfig.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "platform/engine/FrameDemand.h"
#include "platform/engine/Log.h"

namespace {

bool IsJsonObject(const std::string& text) {
    auto json = nlohmann::json::parse(text, nullptr, false);
    return !json.is_discarded() && json.is_object();
}

// Reads the cache when it holds a JSON object no larger than the download cap.
bool ReadCache(const std::filesystem::path& file, std::size_t maxBytes, std::string& text,
               std::vector<std::string>& warnings) {
    std::error_code error;
    // A cache that does not exist yet is an ordinary case, so it gives no warning.
    if (file.empty() || !std::filesystem::exists(file, error)) {
        return false;
    }
    const auto size = std::filesystem::file_size(file, error);
    if (error || size > maxBytes) {
        warnings.push_back("Remote configuration: the cached answer " + file.string() +
                           " is unreadable or too large; it is not used");
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::string read((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened sets the fail bit without the end-of-file bit and ends up
    // here.
    if (!in.good() && !in.eof()) {
        warnings.push_back("Remote configuration: could not read the cached answer " +
                           file.string());
        return false;
    }
    if (!IsJsonObject(read)) {
        warnings.push_back("Remote configuration: the cached answer " + file.string() +
                           " is not a JSON object; it is not used");
        return false;
    }
    text = std::move(read);
    return true;
}

// Replaces the cache through a temporary file, so a crash never leaves half a document.
void WriteCache(const std::filesystem::path& file, const std::string& text,
                std::vector<std::string>& warnings) {
    if (file.empty()) {
        return;
    }
    // The temporary file sits beside the cache, for instance remote-config.json.tmp, so the rename
    // stays within one directory.
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing brings buffered write errors to light before the stream is tested; the
        // enclosing block then closes the file ahead of the rename.
        out.flush();
        if (!out) {
            warnings.push_back("Remote configuration: could not write the cache " + temp.string());
            return;
        }
    }
    std::error_code error;
    std::filesystem::rename(temp, file, error);
    if (error) {
        warnings.push_back("Remote configuration: could not replace the cache " + file.string() +
                           ": " + error.message());
        std::filesystem::remove(temp, error);
    }
}

}  // namespace

LocalRemoteConfig::LocalRemoteConfig(LocalRemoteConfigOptions options)
    : _options(std::move(options)) {}

LocalRemoteConfig::~LocalRemoteConfig() {
    // The flag has to be set before joining, or shutdown could wait out a whole download. The
    // joins are needed because the workers use `_options`, `_mutex` and `_arrived` of this object.
    // Answers not yet delivered are dropped without their call-backs being run.
    _cancel = true;
    for (std::thread& worker : _workers) {
        if (worker.joinable()) {
            worker.join();
        }
    }
}

// Touches no members of an instance, so a worker can run it without holding the lock. Problems are
// gathered in the answer's warnings instead of being logged here.
ConfigAnswer LocalRemoteConfig::Resolve(const LocalRemoteConfigOptions& options,
                                        const ConfigAttributes& attributes,
                                        const std::atomic<bool>& cancel) {
    ConfigAnswer answer;
    if (!options.url.empty()) {
        DownloadResult download = Download(options.url, attributes, options.limits, cancel);
        // Only a JSON object counts as success, so an error page sent with status 200 neither
        // replaces the good cache nor reaches the application.
        if (download.ok && IsJsonObject(download.body)) {
            answer.origin = ConfigOrigin::Remote;
            // The cache is written before the body is moved into the answer, which would leave
            // nothing dependable to write. A failed write adds a warning, but the answer is still
            // Remote.
            WriteCache(options.cacheFile, download.body, answer.warnings);
            answer.appConfig = std::move(download.body);
            return answer;
        }
        answer.warnings.push_back(
            "Remote configuration: could not fetch " + options.url + ": " +
            (download.ok ? "the document is not a JSON object" : download.error));
    }
    std::string cached;
    if (ReadCache(options.cacheFile, options.limits.maxBytes, cached, answer.warnings)) {
        answer.origin = ConfigOrigin::Cached;
        answer.appConfig = std::move(cached);
    }
    return answer;
}

uint64_t LocalRemoteConfig::Fetch(const ConfigAttributes& userAttributes,
                                  const ConfigAttributes& appAttributes, FetchCompleted completed) {
    // `_nextRequest` and `_workers` are used without the lock, so calls to `Fetch` must not
    // overlap.
    const uint64_t request = _nextRequest++;
    ConfigAttributes attributes = appAttributes;
    for (const auto& [name, value] : userAttributes) {
        // The prefix keeps the two sets apart: a user attribute "level" is sent as "user.level"
        // beside an application attribute "level". Should the application already use
        // "user.level", the user's value replaces it.
        attributes["user." + name] = value;
    }
    {
        // The request is registered before its worker starts; otherwise a quick answer could be
        // collected while no call-back was there to match, and be lost. The block also releases
        // the lock before it is taken again below.
        std::lock_guard lock(_mutex);
        _pending.push_back({request, std::move(completed)});
    }
    // Nothing to download and no cache to read: the answer needs no thread.
    if (_options.url.empty() && _options.cacheFile.empty()) {
        // Even this immediate answer goes through `_arrived`, so the call-back never runs inside
        // `Fetch` and the caller has the request number first.
        ConfigAnswer answer;
        answer.request = request;
        std::lock_guard lock(_mutex);
        _arrived.push_back(std::move(answer));
        return request;
    }
    _workers.emplace_back([this, request, attributes = std::move(attributes)] {
        // The slow part runs unlocked; the mutex is held only to store the result, so a frame
        // never waits for a download.
        ConfigAnswer answer = Resolve(_options, attributes, _cancel);
        answer.request = request;
        std::lock_guard lock(_mutex);
        _arrived.push_back(std::move(answer));
    });
    return request;
}

void LocalRemoteConfig::DeliverAnswers() {
    std::vector<ConfigAnswer> arrived;
    std::vector<Pending> answered;
    {
        std::lock_guard lock(_mutex);
        if (!_pending.empty()) {
            // A fetch under way needs frames to be delivered in, even when nothing else asks.
            FrameDemand::Within(kAnswerPollSeconds);
        }
        // Swapping empties `_arrived` in one step, and answers that come in later wait for the
        // next call.
        arrived.swap(_arrived);
        for (const ConfigAnswer& answer : arrived) {
            for (auto it = _pending.begin(); it != _pending.end(); ++it) {
                if (it->request == answer.request) {
                    answered.push_back(std::move(*it));
                    // Erasing invalidates the iterator, so the loop must stop here; request
                    // numbers are unique, so there is no second match to find.
                    _pending.erase(it);
                    break;
                }
            }
        }
    }
    // Call-backs run outside the lock: they may ask for another fetch.
    for (const ConfigAnswer& answer : arrived) {
        for (const std::string& warning : answer.warnings) {
            Log::Warning(warning);
        }
        for (Pending& pending : answered) {
            if (pending.request == answer.request && pending.completed) {
                pending.completed(answer);
            }
        }
    }
}

// Stays true after a download has finished, until `DeliverAnswers` takes the request out of
// `_pending`. It is already out when its own call-back runs.
bool LocalRemoteConfig::HasPendingFetch() const {
    std::lock_guard lock(_mutex);
    return !_pending.empty();
}
