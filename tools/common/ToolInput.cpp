/*
 * Loads JSON and checks its entries, turning problems into errors that carry the caller's
 * description of the place, and writes text output only when it differs from what is on disk.
 */
#include "common/ToolInput.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace tools {

Json LoadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        throw InputError(path.string() + ": cannot be read");
    }
    // With exceptions off, a syntax error yields a discarded value, which can then be reported
    // with the path.
    Json json = Json::parse(in, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (json.is_discarded()) {
        throw InputError(path.string() + ": is not valid JSON");
    }
    return json;
}

const Json& Require(const Json& object, const std::string& key, const std::string& where) {
    if (!object.is_object() || !object.contains(key)) {
        throw InputError(where + ": needs '" + key + "'");
    }
    // The reference points into the object, so the object must outlive it.
    return object.at(key);
}

float Number(const Json& value, const std::string& where) {
    if (!value.is_number()) {
        throw InputError(where + ": must be a number, not " + value.dump());
    }
    return value.get<float>();
}

void MakeParentFolder(const std::filesystem::path& path) {
    // A bare file name has no parent, and there is then nothing to create.
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path());
    }
}

void WriteTextFile(const std::filesystem::path& path, const std::string& text) {
    {
        // The inner scope closes this reader before the same file is opened for writing. Binary
        // mode makes the comparison byte for byte.
        std::ifstream old(path, std::ios::binary);
        if (old) {
            std::stringstream current;
            current << old.rdbuf();
            if (current.str() == text) {
                return;
            }
        }
    }
    MakeParentFolder(path);
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) {
        throw std::runtime_error(path.string() + ": cannot be written");
    }
}

}  // namespace tools
