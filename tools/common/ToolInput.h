#pragma once
// Reading the generators' JSON inputs, with errors that say which file and which entry is wrong.

#include <filesystem>
#include <stdexcept>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace tools {

using Json = nlohmann::ordered_json;

/// A problem with an input file; `what()` names the file and the entry.
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Parses a JSON file (comments allowed); throws InputError naming the file on failure.
Json LoadJson(const std::filesystem::path& path);

/// The member `key` of `object`; throws InputError naming `where` and the key when absent.
const Json& Require(const Json& object, const std::string& key, const std::string& where);

/// A number read from `value`; throws InputError naming `where` when it is not one.
float Number(const Json& value, const std::string& where);

/// Writes `text` to `path`, creating folders, and only when the content changed (so the
/// build does not see a new file every time).
void WriteTextFile(const std::filesystem::path& path, const std::string& text);

/// Creates the folder holding `path`.
void MakeParentFolder(const std::filesystem::path& path);

}  // namespace tools
