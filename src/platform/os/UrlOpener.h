#pragma once
// Opening a link in the desktop's (or the device's) browser or store, behind one call.

#include <functional>
#include <string>

/// Class-wide; the composition root installs the platform's opener.
class UrlOpener {
public:
    /// Opens `url` without a shell; false (with the reason in `error`) when it could not.
    using Opener = std::function<bool(const std::string& url, std::string& error)>;

    static void Install(Opener opener);
    /// Opens `url` through the installed opener; false when none is installed or it failed.
    static bool Open(const std::string& url, std::string& error);
    /// Whether `url` is an https:// address (the only links the game opens).
    static bool IsHttps(const std::string& url);
};
