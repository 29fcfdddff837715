#pragma once
// libcurl, loaded the first time a download needs it rather than with the program: the library
// and the twenty-odd libraries it brings (TLS, SSH, LDAP, Kerberos...) cost every start-up their
// loading and relocation, while most runs fetch nothing or fetch on a worker after the menu.

#include <curl/curl.h>

#include <string>

/// The entry points of libcurl the downloads use.
struct CurlApi {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_url) url = nullptr;
    decltype(&curl_url_set) url_set = nullptr;
    decltype(&curl_url_get) url_get = nullptr;
    decltype(&curl_url_cleanup) url_cleanup = nullptr;
    decltype(&curl_free) free = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
};

/// libcurl, loaded and globally initialised on the first call (from any thread); null with
/// `error` set when the library or one of its entry points is missing. It stays loaded.
const CurlApi* LoadCurl(std::string& error);
