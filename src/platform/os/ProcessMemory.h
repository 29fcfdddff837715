#pragma once
// How much memory the running process holds, for the soak benchmark and bug reports.

#include <cstdint>
#include <optional>

class ProcessMemory {
public:
    /// The resident set size in bytes (the memory the process occupies now), or nothing where
    /// the system does not say.
    static std::optional<uint64_t> ResidentBytes();
};
