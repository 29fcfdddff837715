#pragma once
// Time-point types shared by the wall clock, the time zone and the stored dates.

#include <chrono>
#include <cstdint>
#include <ratio>

/// One tick is 100 ns: fine enough for the clock, wide enough (64 bits) for years 1 to 9999.
using TickDuration = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
/// An instant in UTC.
using UtcTime = std::chrono::sys_time<TickDuration>;
/// A reading of the local wall clock; which instant it names depends on the time zone.
using LocalTime = std::chrono::local_time<TickDuration>;
