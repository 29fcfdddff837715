#pragma once
// How much memory the running process holds, for the soak benchmark and bug reports.

#include <cstdint>
#include <optional>

class ProcessMemory {
public:
    /// The resident set size in bytes (the memory the process occupies now), or nothing where
    /// the system does not say.
    static std::optional<uint64_t> ResidentBytes();
    /// The bytes of heap blocks the program holds now (not what the allocator keeps free), or
    /// nothing where the allocator does not say. Beside the resident size it tells a leak
    /// (both grow) from a fragmented heap (only the resident size grows).
    static std::optional<uint64_t> HeapInUseBytes();
};
