#include "platform/os/TimeZone.h"

#include <gtest/gtest.h>

#include "platform/os/ScopedTimeZone.h"

namespace {

using std::chrono::seconds;

// Instants are Unix seconds from `date -u -d 'YYYY-MM-DD HH:MM:SS' +%s`; offsets from
// `TZ=zone date -d @SECONDS +%z`.
UtcTime Utc(std::int64_t unixSeconds) {
    return UtcTime{seconds{unixSeconds}};
}

struct OffsetCase {
    const char* name;
    const char* zone;
    std::int64_t unixSeconds;
    std::int64_t offsetSeconds;
};

class TimeZoneOffsetTest : public testing::TestWithParam<OffsetCase> {};

TEST_P(TimeZoneOffsetTest, GivesTheOffsetInForceAtTheInstant) {
    const auto& c = GetParam();
    ScopedTimeZone zone(c.zone);
    EXPECT_EQ(TimeZone::UtcOffsetAt(Utc(c.unixSeconds)), seconds{c.offsetSeconds});
    EXPECT_EQ(TimeZone::ToLocal(Utc(c.unixSeconds)).time_since_epoch(),
              seconds{c.unixSeconds + c.offsetSeconds});
}

INSTANTIATE_TEST_SUITE_P(
    Zones, TimeZoneOffsetTest,
    testing::Values(
        // 2024-03-31 00:59:59 UTC, the last second of winter time in Berlin.
        OffsetCase{"BerlinBeforeSpringForward", "Europe/Berlin", 1711846799, 3600},
        OffsetCase{"BerlinAtSpringForward", "Europe/Berlin", 1711846800, 7200},
        // 2024-10-27 01:00:00 UTC, when Berlin goes back to winter time.
        OffsetCase{"BerlinBeforeFallBack", "Europe/Berlin", 1729990799, 7200},
        OffsetCase{"BerlinAtFallBack", "Europe/Berlin", 1729990800, 3600},
        // 2024-03-10 07:00:00 UTC, 02:00 in New York.
        OffsetCase{"NewYorkBeforeSpringForward", "America/New_York", 1710053999, -18000},
        OffsetCase{"NewYorkAtSpringForward", "America/New_York", 1710054000, -14400},
        // 0001-01-01: Berlin's local mean time, +00:53:28.
        OffsetCase{"BerlinInYearOne", "Europe/Berlin", -62135596800, 3208},
        OffsetCase{"Utc", "UTC", 1718438400, 0},
        OffsetCase{"PosixRule", "XYZ-3", 1718438400, 10800}),
    [](const auto& info) { return std::string(info.param.name); });

struct ReadingCase {
    const char* name;
    std::int64_t localSeconds;  // The reading, as Unix seconds of the same wall-clock text.
    std::int64_t unixSeconds;   // The instant it names.
};

class TimeZoneToUtcTest : public testing::TestWithParam<ReadingCase> {};

TEST_P(TimeZoneToUtcTest, NamesTheInstantOfALocalReadingInBerlin) {
    const auto& c = GetParam();
    ScopedTimeZone zone("Europe/Berlin");
    EXPECT_EQ(TimeZone::ToUtc(LocalTime{seconds{c.localSeconds}}), Utc(c.unixSeconds));
}

INSTANTIATE_TEST_SUITE_P(
    AroundTransitions, TimeZoneToUtcTest,
    testing::Values(
        // 2024-03-31 01:59:59 local is 00:59:59 UTC.
        ReadingCase{"LastWinterSecond", 1711850399, 1711846799},
        // 02:30 does not exist that night; taken in winter time it is 01:30 UTC (03:30 CEST).
        ReadingCase{"SkippedReading", 1711852200, 1711848600},
        // 03:00 local is the first summer second, 01:00 UTC.
        ReadingCase{"FirstSummerSecond", 1711854000, 1711846800},
        // 2024-10-27 01:59:59 local, still summer time: 2024-10-26 23:59:59 UTC.
        ReadingCase{"BeforeRepeatedHour", 1729994399, 1729987199},
        // 02:30 occurs twice that night; the later one is 01:30 UTC.
        ReadingCase{"RepeatedReading", 1729996200, 1729992600},
        // 03:00 local is after the change, 02:00 UTC.
        ReadingCase{"AfterRepeatedHour", 1729998000, 1729994400},
        // 2024-01-01 00:00 local is 2023-12-31 23:00 UTC.
        ReadingCase{"NewYearMidnight", 1704067200, 1704063600}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
