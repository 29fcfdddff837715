#pragma once
// Authored records (JSON files) looked up by name or by folder, and other authored files.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

/// Class-wide loader of the records under the asset roots' `resources/` folders.
///
/// A record named "Game Type Assets/Standard" is the file
/// `<root>/resources/Game Type Assets/Standard.json`. Roots are searched in order; the first
/// that has the file wins. Records are parsed once and cached.
class Resources {
public:
    using Record = nlohmann::ordered_json;

    /// The record with this name, or null (with a logged error) when absent or unreadable.
    static const Record* Load(const std::string& name);
    /// Every record directly inside `folder`, ordered by file name, with their names.
    static std::vector<std::pair<std::string, const Record*>> LoadAll(const std::string& folder);
    /// The path of an authored or generated file relative to a root, or empty when absent.
    static std::filesystem::path FindFile(const std::string& relativePath);

    /// Puts `root` before the others.
    static void AddRoot(const std::filesystem::path& root);
    /// Replaces the search list.
    static void SetRoots(std::vector<std::filesystem::path> roots);
    /// The search list: $LUSTRANE_ASSETS, then the installed copy, then the source tree's assets
    /// and the build tree's generated assets, unless replaced.
    static const std::vector<std::filesystem::path>& Roots();
    /// Forgets parsed records (and any replaced search list).
    static void ClearCache();
};
