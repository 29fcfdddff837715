/*
 * Holds one process-wide callable that Open forwards to, and a separate text test for links. Open
 * does not run IsHttps itself; the two are independent calls.
 */
#include "platform/os/UrlOpener.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/ClassState.h"

namespace {

// A function-local static is built on first use, so it is ready even for calls made during static
// initialisation.
UrlOpener::Opener& Installed() {
    static UrlOpener::Opener opener;
    return opener;
}

const ClassStateReset kReset{[] { Installed() = nullptr; }};

}  // namespace

void UrlOpener::Install(Opener opener) {
    Installed() = std::move(opener);
}

bool UrlOpener::Open(const std::string& url, std::string& error) {
    if (!Installed()) {
        error = "this build has no way to open links";
        return false;
    }
    return Installed()(url, error);
}

bool UrlOpener::IsHttps(const std::string& url) {
    constexpr std::string_view kScheme = "https://";
    if (url.size() <= kScheme.size()) {
        return false;
    }
    for (size_t i = 0; i < kScheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) {
            return false;
        }
    }
    // Whitespace or control characters have no place in a link handed to the desktop.
    return std::none_of(url.begin(), url.end(),
                        [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}
