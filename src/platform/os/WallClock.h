#pragma once
// The device's wall clock, which tests and the command line can set to a chosen instant.

#include "platform/os/TimeTypes.h"

/// Read and set on the main thread; an override is set before other threads start.
class WallClock {
public:
    /// The current instant in UTC.
    static UtcTime UtcNow();
    /// The current local wall-clock reading (in the time zone of TZ or the system).
    static LocalTime LocalNow();

    /// From now on the clock reads `start` and runs on with the real elapsed time (the
    /// monotonic clock, so changes to the system clock do not make it jump).
    static void SetOverride(UtcTime start);
    /// From now on the clock reads exactly `instant` and stands still until set or advanced.
    static void SetFixed(UtcTime instant);
    /// Moves an overridden clock on by `step`; the real clock cannot be moved and is left alone.
    static void Advance(TickDuration step);
    /// Back to the real clock.
    static void ClearOverride();
    /// True while the clock reads an overridden time.
    static bool IsOverridden();
};
