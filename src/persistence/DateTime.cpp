/*
 * Turns clock readings counted from 1970 into dates counted from the year 1 by adding
 * kUnixEpochTicks. The From functions refuse a value out of range, while UtcNow and Now clamp it
 * and so always have a date to return. Each result but that of FromTicks, whose caller names the
 * kind, is tagged with the clock it was read from.
 */
#include "persistence/DateTime.h"

#include <algorithm>

#include "platform/os/WallClock.h"

namespace {

// Ticks of 0001-01-01 for a count of ticks from 1970-01-01, held to the range of dates; the
// clocks can read nothing outside it unless the device clock is absurd.
std::int64_t ClampedTicks(TickDuration sinceUnixEpoch) {
    // Clamping before the shift keeps the addition from overflowing. A count below the first bound
    // ends as tick 0, one above the second as kMaxTicks.
    const std::int64_t count = std::clamp(sinceUnixEpoch.count(), -DateTime::kUnixEpochTicks,
                                          DateTime::kMaxTicks - DateTime::kUnixEpochTicks);
    return count + DateTime::kUnixEpochTicks;
}

// Tests the unshifted count, so callers add the epoch only once the sum is known to fit.
bool InRange(TickDuration sinceUnixEpoch) {
    return sinceUnixEpoch.count() >= -DateTime::kUnixEpochTicks &&
           sinceUnixEpoch.count() <= DateTime::kMaxTicks - DateTime::kUnixEpochTicks;
}

}  // namespace

std::optional<DateTime> DateTime::FromTicks(std::int64_t ticks, DateTimeKind kind) {
    if (ticks < 0 || ticks > kMaxTicks) {
        return std::nullopt;
    }
    return DateTime(ticks, kind);
}

std::optional<DateTime> DateTime::FromUtc(UtcTime utc) {
    if (!InRange(utc.time_since_epoch())) {
        return std::nullopt;
    }
    return DateTime(utc.time_since_epoch().count() + kUnixEpochTicks, DateTimeKind::Utc);
}

std::optional<DateTime> DateTime::FromLocal(LocalTime local) {
    if (!InRange(local.time_since_epoch())) {
        return std::nullopt;
    }
    return DateTime(local.time_since_epoch().count() + kUnixEpochTicks, DateTimeKind::Local);
}

DateTime DateTime::UtcNow() {
    return DateTime(ClampedTicks(WallClock::UtcNow().time_since_epoch()), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return DateTime(ClampedTicks(WallClock::LocalNow().time_since_epoch()), DateTimeKind::Local);
}

DateTime DateTime::Today() {
    return Now().Date();
}
