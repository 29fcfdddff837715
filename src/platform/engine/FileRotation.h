#pragma once
// One rotation step for the size-bounded files of the profile (the log, the analytics events).

#include <filesystem>

namespace FileRotation {

/// "<file>.1", where the older half of a rotated file lives.
std::filesystem::path OlderFile(const std::filesystem::path& file);

/// Moves `file` to its older name, replacing what was there. When it cannot be moved it is
/// removed instead, so a full file never blocks new writes. False when neither worked.
bool MoveAside(const std::filesystem::path& file);

}  // namespace FileRotation
