/*
 * Finds libcurl at run time, fills a table of function pointers from it and initialises it
 * globally, all in one pass. `LoadCurl` keeps the outcome in a function-local static, so callers
 * arriving together wait for that one pass and then share its table. A failure is kept as well:
 * later calls report the same error without trying again.
 */
#include "platform/remoteconfig/local/CurlLibrary.h"

#include <dlfcn.h>

namespace {

struct Loaded {
    CurlApi api;
    bool ok = false;
    std::string error;
};

template <class Function>
bool Bind(void* library, const char* name, Function& out, std::string& error) {
    out = reinterpret_cast<Function>(dlsym(library, name));
    if (out == nullptr) {
        error = std::string("libcurl has no ") + name;
        return false;
    }
    return true;
}

Loaded LoadOnce() {
    Loaded loaded;
    // The versioned name is the run-time library; the bare one is there with the headers.
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        library = dlopen("libcurl.so", RTLD_NOW | RTLD_LOCAL);
    }
    if (library == nullptr) {
        // `dlerror` describes the latest failure, so the reason given is the one for the bare
        // name.
        const char* reason = dlerror();
        loaded.error = std::string("libcurl could not be loaded (") +
                       (reason != nullptr ? reason : "no reason given") + ")";
        return loaded;
    }
    CurlApi& api = loaded.api;
    std::string& error = loaded.error;
    // The chain stops at the first entry point that is missing, which is therefore the one `error`
    // names.
    loaded.ok = Bind(library, "curl_global_init", api.global_init, error) &&
                Bind(library, "curl_url", api.url, error) &&
                Bind(library, "curl_url_set", api.url_set, error) &&
                Bind(library, "curl_url_get", api.url_get, error) &&
                Bind(library, "curl_url_cleanup", api.url_cleanup, error) &&
                Bind(library, "curl_free", api.free, error) &&
                Bind(library, "curl_easy_init", api.easy_init, error) &&
                Bind(library, "curl_easy_setopt", api.easy_setopt, error) &&
                Bind(library, "curl_easy_perform", api.easy_perform, error) &&
                Bind(library, "curl_easy_getinfo", api.easy_getinfo, error) &&
                Bind(library, "curl_easy_strerror", api.easy_strerror, error) &&
                Bind(library, "curl_easy_cleanup", api.easy_cleanup, error);
    // This runs before the static in `LoadCurl` is complete, so no thread can obtain the table
    // ahead of global initialisation.
    if (loaded.ok && api.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        loaded.ok = false;
        loaded.error = "libcurl did not initialise";
    }
    // The library stays loaded for the rest of the run: handles may outlive any one caller.
    return loaded;
}

}  // namespace

const CurlApi* LoadCurl(std::string& error) {
    static const Loaded loaded = LoadOnce();
    // `error` is written on failure only; on success the caller's string keeps its old content.
    if (!loaded.ok) {
        error = loaded.error;
        return nullptr;
    }
    return &loaded.api;
}
