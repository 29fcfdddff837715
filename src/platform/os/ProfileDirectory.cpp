/*
 * Finds the folder that holds all profiles and creates the one asked for. The root comes from
 * XDG_DATA_HOME, then HOME, then the user database, and a relative path from any of them is not
 * used. Failures return nothing with a message in `error`, which Ensure clears on success.
 */
#include "platform/os/ProfileDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

// An environment variable as an absolute path; the XDG rules say to ignore relative ones.
std::optional<fs::path> AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    fs::path path(value);
    if (!path.is_absolute()) {
        return std::nullopt;
    }
    return path;
}

std::optional<fs::path> HomeDirectory() {
    if (auto home = AbsoluteFromEnvironment("HOME")) {
        return home;
    }
    // No usable HOME (a service or a stripped environment): ask the user database.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no limit, and then 16384 bytes are used.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives a return value of 0 with `found` null, so both are tested. The
    // strings in `entry` lie in `buffer`, which must live until the path has copied pw_dir.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || entry.pw_dir == nullptr) {
        return std::nullopt;
    }
    fs::path path(entry.pw_dir);
    if (!path.is_absolute()) {
        return std::nullopt;
    }
    return path;
}

// A profile name becomes one folder name, so it must not climb out of the profiles folder.
bool IsPlainName(std::string_view name) {
    if (name == "." || name == "..") {
        return false;
    }
    for (char c : name) {
        // A string_view can hold a NUL, which would cut the name short in system calls.
        if (c == '/' || c == '\0' || c == '\\') {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<fs::path> ProfileDirectory::ProfilesRoot(std::string& error) {
    std::optional<fs::path> dataHome = AbsoluteFromEnvironment("XDG_DATA_HOME");
    if (!dataHome) {
        const auto home = HomeDirectory();
        if (!home) {
            error = "cannot find the home directory for the profile (set HOME or XDG_DATA_HOME)";
            return std::nullopt;
        }
        dataHome = *home / ".local" / "share";
    }
    return *dataHome / "lustrane" / "profiles";
}

std::optional<fs::path> ProfileDirectory::Ensure(std::string_view name, std::string& error) {
    // An empty name is replaced before the check, as IsPlainName would let it through.
    if (name.empty()) {
        name = kDefaultName;
    }
    if (!IsPlainName(name)) {
        error = "the profile name \"" + std::string(name) +
                "\" must be a plain folder name (no \"/\", \"\\\", \".\" or \"..\")";
        return std::nullopt;
    }
    auto root = ProfilesRoot(error);
    if (!root) {
        return std::nullopt;
    }
    const fs::path folder = *root / std::string(name);
    std::error_code failure;
    fs::create_directories(folder, failure);
    // A folder that already exists is no error. If creation failed, is_directory is not called, so
    // `failure` keeps the original reason for the message.
    if (failure || !fs::is_directory(folder, failure)) {
        error = "cannot create the profile folder " + folder.string() + ": " +
                (failure ? failure.message() : std::string("a file of that name is in the way"));
        return std::nullopt;
    }
    error.clear();
    return folder;
}
