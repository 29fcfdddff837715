/*
 * Rotates a full file by renaming it, or deleting it if that fails.
 */
#include "platform/engine/FileRotation.h"

#include <system_error>

namespace FileRotation {

std::filesystem::path OlderFile(const std::filesystem::path& file) {
    std::filesystem::path older = file;
    older += ".1";
    return older;
}

bool MoveAside(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::rename(file, OlderFile(file), error);
    if (!error) {
        return true;
    }
    // A missing file counts as success, since remove reports no error for it.
    std::filesystem::remove(file, error);
    return !error;
}

}  // namespace FileRotation
