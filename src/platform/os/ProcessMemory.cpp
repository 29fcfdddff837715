#include "platform/os/ProcessMemory.h"

#include <unistd.h>

#include <fstream>

std::optional<uint64_t> ProcessMemory::ResidentBytes() {
    // Linux and Android: the second field of statm is the resident size in pages.
    std::ifstream statm("/proc/self/statm");
    uint64_t size = 0;
    uint64_t resident = 0;
    if (!(statm >> size >> resident)) {
        return std::nullopt;
    }
    const long page = ::sysconf(_SC_PAGESIZE);
    return resident * static_cast<uint64_t>(page > 0 ? page : 4096);
}
