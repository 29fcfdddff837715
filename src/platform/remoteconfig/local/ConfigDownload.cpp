/*
 * Fetches one document over https, loopback http or file into memory, bounded by a size, a time
 * and a cancel flag. Download first asks RefusalOf, which loads libcurl and vets the scheme and
 * host, so the later Curl() calls rest on that check having passed. It then adds the attributes to
 * the query, runs one blocking transfer and turns the outcome into a body or an error text. During
 * the transfer, libcurl calls OnBody and OnProgress, which share one Transfer record with
 * Download.
 */
#include "platform/remoteconfig/local/ConfigDownload.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/remoteconfig/local/CurlLibrary.h"

namespace {

// Every handle is made after LoadCurl succeeded, so the API is there to free it.
const CurlApi& Curl() {
    std::string unused;
    return *LoadCurl(unused);
}

struct UrlDeleter {
    void operator()(CURLU* url) const { Curl().url_cleanup(url); }
};
struct EasyDeleter {
    void operator()(CURL* easy) const { Curl().easy_cleanup(easy); }
};
// Text returned by the URL API is allocated by libcurl, so it has to go back through libcurl's own
// free rather than delete.
struct CurlStringDeleter {
    void operator()(char* text) const { Curl().free(text); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;
using CurlString = std::unique_ptr<char, CurlStringDeleter>;

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 127 can be.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Returns a copy of the part, or an empty string when the URL lacks it or libcurl reports an
// error, so callers cannot tell the two apart.
std::string UrlPart(CURLU* url, CURLUPart part) {
    char* raw = nullptr;
    if (Curl().url_get(url, part, &raw, 0) != CURLUE_OK || raw == nullptr) {
        return {};
    }
    CurlString owned(raw);
    return owned.get();
}

// localhost, ::1 or a dotted IPv4 address in 127.0.0.0/8 (not a name that merely starts so).
bool IsLoopbackHost(const std::string& host) {
    const std::string h = Lower(host);
    // libcurl gives an IPv6 host with its brackets, hence both spellings of ::1.
    if (h == "localhost" || h == "[::1]" || h == "::1") {
        return true;
    }
    int dots = 0;
    for (char c : h) {
        if (c == '.') {
            ++dots;
        } else if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return dots == 3 && h.rfind("127.", 0) == 0;
}

struct Transfer {
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* cancel = nullptr;
};

// Returning fewer bytes than were offered aborts the transfer. With maxBytes 10 and 8 bytes held,
// a block of 2 is kept, while a block of 3 would make 11 and is refused whole.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer->body.size() + bytes > transfer->maxBytes) {
        transfer->tooLarge = true;
        return 0;  // makes libcurl stop with a write error
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// A nonzero result makes libcurl abort, so setting the cancel flag from another thread ends the
// transfer at the next progress call.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    return transfer->cancel->load() ? 1 : 0;
}

}  // namespace

// An empty result means the address is accepted; otherwise the text is the reason, including a
// failure to load libcurl.
std::string RefusalOf(const std::string& url) {
    std::string error;
    const CurlApi* curl = LoadCurl(error);
    if (curl == nullptr) {
        return error;
    }
    UrlHandle parsed(curl->url());
    // No flags are passed, so libcurl guesses no scheme: an address such as example.com/config is
    // refused here.
    if (!parsed || curl->url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        return "not a valid address";
    }
    const std::string scheme = Lower(UrlPart(parsed.get(), CURLUPART_SCHEME));
    if (scheme == "https" || scheme == "file") {
        return {};
    }
    if (scheme == "http") {
        if (IsLoopbackHost(UrlPart(parsed.get(), CURLUPART_HOST))) {
            return {};
        }
        return "plain http is only taken from this machine (use https)";
    }
    return "only https:// and file:// addresses are taken";
}

DownloadResult Download(const std::string& url, const ConfigAttributes& attributes,
                        const DownloadLimits& limits, const std::atomic<bool>& cancel) {
    DownloadResult result;
    if (std::string refusal = RefusalOf(url); !refusal.empty()) {
        result.error = refusal;
        return result;
    }
    const CurlApi& curl = Curl();
    UrlHandle parsed(curl.url());
    curl.url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0);
    const bool web = Lower(UrlPart(parsed.get(), CURLUPART_SCHEME)) != "file";
    if (web) {
        // Each pair joins any query already in the address, with its value escaped: ?v=1 plus name
        // "tag" and value "a&b" gives ?v=1&tag=a%26b.
        for (const auto& [name, value] : attributes) {
            std::string pair = name + "=" + value;
            curl.url_set(parsed.get(), CURLUPART_QUERY, pair.c_str(),
                         CURLU_APPENDQUERY | CURLU_URLENCODE);
        }
    }
    const std::string fullUrl = UrlPart(parsed.get(), CURLUPART_URL);

    EasyHandle easy(curl.easy_init());
    if (!easy) {
        result.error = "the download could not be set up";
        return result;
    }
    Transfer transfer;
    transfer.maxBytes = limits.maxBytes;
    transfer.cancel = &cancel;
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* e = easy.get();
    curl.easy_setopt(e, CURLOPT_URL, fullUrl.c_str());
    curl.easy_setopt(e, CURLOPT_ERRORBUFFER, errorText);
    // Redirects could lead away from the checked address, so none are followed.
    curl.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https,http,file");
    curl.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl.easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    // curl_easy_setopt is variadic, so the casts and the L suffixes matter: each argument must
    // have exactly the width the option reads.
    curl.easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.timeout.count()));
    curl.easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.timeout.count()));
    // This stops early when the size is announced up front; OnBody enforces the same limit on
    // bytes that arrive unannounced.
    curl.easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    curl.easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl.easy_setopt(e, CURLOPT_WRITEDATA, &transfer);
    curl.easy_setopt(e, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl.easy_setopt(e, CURLOPT_XFERINFODATA, &transfer);
    // Progress calls are off by default; without this line OnProgress would not run and cancel
    // would have no effect.
    curl.easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl.easy_setopt(e, CURLOPT_USERAGENT, "Lustrane");

    const CURLcode code = curl.easy_perform(e);
    // Tested before the general failure branch, since a stop by OnBody arrives as a mere write
    // error.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = "the document is larger than " + std::to_string(limits.maxBytes) + " bytes";
        return result;
    }
    if (code == CURLE_OPERATION_TIMEDOUT) {
        result.error = "no answer within " + std::to_string(limits.timeout.count()) + " ms";
        return result;
    }
    if (code != CURLE_OK) {
        // libcurl may leave the buffer empty, in which case the generic text for the code is used.
        result.error = errorText[0] != '\0' ? errorText : curl.easy_strerror(code);
        return result;
    }
    // A file transfer has no HTTP status, so the check applies to web addresses only. A redirect,
    // not being followed, ends here as an error too.
    if (web) {
        long status = 0;
        curl.easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
        if (status != 200) {
            result.error = "the server answered HTTP " + std::to_string(status);
            return result;
        }
    }
    result.ok = true;
    result.body = std::move(transfer.body);
    return result;
}
