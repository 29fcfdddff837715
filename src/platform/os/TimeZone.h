#pragma once
// The device's time zone (TZ, else the system's): UTC offsets and local/UTC conversions.

#include <chrono>

#include "platform/os/TimeTypes.h"

class TimeZone {
public:
    /// The offset of local time from UTC in force at `utc` (east of Greenwich is positive).
    static std::chrono::seconds UtcOffsetAt(UtcTime utc);
    /// The local wall-clock reading at the instant `utc`.
    static LocalTime ToLocal(UtcTime utc);
    /// The instant a local reading names. A reading that occurs twice (clocks set back) names
    /// the later instant; a reading skipped by clocks set forward is taken with the offset in
    /// force before the change, so it lands just after the change.
    static UtcTime ToUtc(LocalTime local);
};
