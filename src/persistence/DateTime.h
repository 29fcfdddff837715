#pragma once
// A stored date and time: 100-ns ticks from 0001-01-01 00:00:00 and the clock they belong to.

#include <cstdint>
#include <optional>

#include "platform/os/TimeTypes.h"

/// Which clock a date was read from.
enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
public:
    /// Ticks in one day.
    static constexpr std::int64_t kTicksPerDay = 864'000'000'000;
    /// The last tick of 9999-12-31, the latest date held.
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;
    /// The ticks of 1970-01-01 00:00:00, the epoch of the system clock.
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    /// 0001-01-01 00:00:00 of unspecified kind.
    DateTime() = default;

    /// The date `ticks` from 0001-01-01 of `kind`; nothing outside 0 to kMaxTicks.
    static std::optional<DateTime> FromTicks(std::int64_t ticks, DateTimeKind kind);
    /// The UTC-kind date of an instant; nothing outside the years 1 to 9999.
    static std::optional<DateTime> FromUtc(UtcTime utc);
    /// The local-kind date of a local wall-clock reading; nothing outside the years 1 to 9999.
    static std::optional<DateTime> FromLocal(LocalTime local);

    /// The current UTC time (UTC kind), from the wall clock.
    static DateTime UtcNow();
    /// The current local time (local kind), from the wall clock and the time zone.
    static DateTime Now();
    /// Midnight of the current local day (local kind).
    static DateTime Today();

    /// Ticks from 0001-01-01 00:00:00 on this date's own clock.
    std::int64_t Ticks() const { return _ticks; }
    /// The clock the ticks belong to.
    DateTimeKind Kind() const { return _kind; }
    /// Midnight at the start of this date's day, of the same kind.
    DateTime Date() const { return DateTime(_ticks - _ticks % kTicksPerDay, _kind); }

    /// The plain difference of the tick counts; the kinds are not converted.
    friend TickDuration operator-(DateTime later, DateTime earlier) {
        return TickDuration{later._ticks - earlier._ticks};
    }
    /// Same ticks and same kind.
    friend bool operator==(DateTime, DateTime) = default;

private:
    DateTime(std::int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind) {}

    std::int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};
