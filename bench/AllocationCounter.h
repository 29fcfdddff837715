#pragma once
// Counts the heap allocations of the benchmark process, so a benchmark can report how many a
// frame makes (the global operator new of this executable is replaced in AllocationCounter.cpp).

#include <cstdint>

namespace AllocationCounter {

/// Heap allocations made by this process so far (every operator new, of any form).
uint64_t Count();

}  // namespace AllocationCounter
