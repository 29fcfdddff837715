/*
 * Finds authored files under an ordered list of root directories and keeps the parsed records in
 * one process-wide state. `Load` resolves a single name through `FindFile`, `LoadAll` lists a
 * folder, and both end in `Parse`, which fills a cache keyed by record name. The cache owns the
 * records, so pointers handed out dangle after `AddRoot`, `SetRoots` or `ClearCache`. Nothing here
 * takes a lock.
 */
#include "platform/engine/Resources.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "BuildSettings.h"
#include "platform/engine/Log.h"

namespace fs = std::filesystem;

namespace {

// `rootsSet` tells a list not built yet from one deliberately set to empty.
struct ResourceState {
    std::vector<fs::path> roots;
    bool rootsSet = false;
    std::map<std::string, std::unique_ptr<Resources::Record>> cache;
};

ResourceState& State() {
    static ResourceState state;
    return state;
}

// Relies on Linux's /proc and gives an empty path when the link cannot be read, which the caller
// must check.
fs::path ExecutableDir() {
    std::error_code error;
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : exe.parent_path();
}

// LUSTRANE_ASSETS first when set; then an installed copy beside the program (bin/../share),
// which holds everything, so an installed game never reads a build tree that may have moved
// on or gone; otherwise the source and build trees, then the configured install prefix.
std::vector<fs::path> DefaultRoots() {
    std::vector<fs::path> roots;
    // A variable set to the empty string counts as unset.
    if (const char* env = std::getenv("LUSTRANE_ASSETS"); env != nullptr && *env != '\0') {
        roots.emplace_back(env);
    }
    std::error_code error;
    fs::path exeDir = ExecutableDir();
    fs::path installed = (exeDir / ".." / "share" / "lustrane" / "assets").lexically_normal();
    // Without the `exeDir` test, an unknown program directory would leave a relative path, looked
    // up from the current directory.
    if (!exeDir.empty() && fs::is_directory(installed, error)) {
        roots.push_back(installed);
    } else {
        roots.emplace_back(BuildSettings::kSourceAssetDir);
        roots.emplace_back(BuildSettings::kGeneratedAssetDir);
        roots.emplace_back(BuildSettings::kInstalledAssetDir);
    }
    return roots;
}

// Record names come from authored data, but a name must still stay inside its root.
bool IsSafeName(const std::string& name) {
    // Joining an absolute path to a root with `/` would discard the root.
    if (name.empty() || name.front() == '/') {
        return false;
    }
    // Compares whole path parts, so "a/../b" is refused while "a..b" is accepted.
    for (const auto& part : fs::path(name)) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

// A cached name is answered without looking at `path`. Failures are not cached, so a bad file is
// parsed and logged again on the next call.
const Resources::Record* Parse(const std::string& name, const fs::path& path) {
    auto& cache = State().cache;
    if (auto it = cache.find(name); it != cache.end()) {
        return it->second.get();
    }
    std::ifstream in(path);
    // With exceptions off, bad input gives a discarded value; an empty or unopened file ends up
    // there too.
    auto record = std::make_unique<Resources::Record>(Resources::Record::parse(
        in, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true));
    if (record->is_discarded()) {
        Log::Error("Resource '" + name + "' is not valid JSON: " + path.string());
        return nullptr;
    }
    // Taken before the move below empties `record`.
    const Resources::Record* result = record.get();
    cache[name] = std::move(record);
    return result;
}

}  // namespace

const std::vector<fs::path>& Resources::Roots() {
    auto& s = State();
    if (!s.rootsSet) {
        s.roots = DefaultRoots();
        s.rootsSet = true;
    }
    return s.roots;
}

void Resources::AddRoot(const fs::path& root) {
    // Builds the default list first; otherwise the next `Roots()` call would overwrite the added
    // root.
    Roots();
    auto& roots = State().roots;
    roots.insert(roots.begin(), root);
    // A cached name may now resolve to a file in the new root.
    State().cache.clear();
}

void Resources::SetRoots(std::vector<fs::path> roots) {
    State().roots = std::move(roots);
    State().rootsSet = true;
    State().cache.clear();
}

// The next `Roots()` call builds the defaults afresh, reading the environment again.
void Resources::ClearCache() {
    State().cache.clear();
    State().roots.clear();
    State().rootsSet = false;
}

fs::path Resources::FindFile(const std::string& relativePath) {
    if (!IsSafeName(relativePath)) {
        return {};
    }
    for (const auto& root : Roots()) {
        fs::path candidate = root / relativePath;
        // The error code form makes an unreadable root a plain miss instead of an exception.
        std::error_code error;
        if (fs::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return {};
}

const Resources::Record* Resources::Load(const std::string& name) {
    // The bare name is checked before the prefix goes on, since "resources/" would hide a leading
    // slash or an empty name from the check in `FindFile`.
    fs::path path = IsSafeName(name) ? FindFile("resources/" + name + ".json") : fs::path();
    if (path.empty()) {
        Log::Error("Resource '" + name + "' not found");
        return nullptr;
    }
    return Parse(name, path);
}

std::vector<std::pair<std::string, const Resources::Record*>> Resources::LoadAll(
    const std::string& folder) {
    std::vector<std::pair<std::string, const Record*>> result;
    if (!IsSafeName(folder)) {
        return result;
    }
    // The first root that has the folder provides all of it, so roots never mix one folder.
    for (const auto& root : Roots()) {
        fs::path dir = root / "resources" / folder;
        std::error_code error;
        if (!fs::is_directory(dir, error)) {
            continue;
        }
        std::vector<std::string> stems;
        for (const auto& entry : fs::directory_iterator(dir, error)) {
            if (entry.is_regular_file() && entry.path().extension() == ".json") {
                stems.push_back(entry.path().stem().string());
            }
        }
        // Directory iteration has no fixed order, so sorting makes the result repeatable.
        std::sort(stems.begin(), stems.end());
        for (const auto& stem : stems) {
            std::string name = folder + "/" + stem;
            // Records that do not parse are logged by `Parse` and left out.
            if (const Record* record = Parse(name, dir / (stem + ".json"))) {
                result.emplace_back(name, record);
            }
        }
        break;
    }
    return result;
}
