#include "persistence/PackedDate.h"

#include <gtest/gtest.h>

#include "platform/engine/ClassState.h"
#include "platform/os/ScopedTimeZone.h"
#include "platform/os/WallClock.h"

namespace {

using std::chrono::hours;
using std::chrono::seconds;

// Tick counts come from python3:
//   (datetime(Y, M, D, h, m, s) - datetime(1, 1, 1)) // timedelta(microseconds=1) * 10
// and local-kind packed values from the same with the Europe/Berlin offset of zoneinfo
// subtracted, 2^62 added when negative, and bit 63 set (printed as a signed 64-bit number).
// Offsets were checked against `TZ=Europe/Berlin date -d @SECONDS +%z`.

DateTime Date(std::int64_t ticks, DateTimeKind kind) {
    const auto date = DateTime::FromTicks(ticks, kind);
    EXPECT_TRUE(date.has_value()) << ticks;
    return date.value_or(DateTime{});
}

// Every test runs in Berlin with the real clock back afterwards.
class PackedDateTest : public testing::Test {
protected:
    void TearDown() override { ClassState::ResetAll(); }

    ScopedTimeZone zone{"Europe/Berlin"};
};

struct PackCase {
    const char* name;
    std::int64_t ticks;
    DateTimeKind kind;
    std::int64_t packed;
};

class PackedDateRoundTripTest : public PackedDateTest,
                                public testing::WithParamInterface<PackCase> {};

TEST_P(PackedDateRoundTripTest, PacksAndReadsBack) {
    const auto& c = GetParam();
    const DateTime date = Date(c.ticks, c.kind);
    EXPECT_EQ(PackedDate::Pack(date), c.packed);
    EXPECT_EQ(PackedDate::Unpack(c.packed), date);
    EXPECT_EQ(PackedDate::ToText(date), std::to_string(c.packed));
}

constexpr auto kUnspecified = DateTimeKind::Unspecified;
constexpr auto kUtc = DateTimeKind::Utc;
constexpr auto kLocal = DateTimeKind::Local;

INSTANTIATE_TEST_SUITE_P(
    Dates, PackedDateRoundTripTest,
    testing::Values(
        PackCase{"ZeroUnspecified", 0, kUnspecified, 0},
        PackCase{"Unspecified", 638474436000000000, kUnspecified, 638474436000000000},
        // 2024-03-31 01:00:00 UTC, + 2^62.
        PackCase{"Utc", 638474436000000000, kUtc, 5250160454427387904},
        PackCase{"UtcBeforeFallBack", 638655875990000000, kUtc, 5250341894417387904},
        // 9999-12-31 23:59:59.9999999 UTC.
        PackCase{"UtcLastTick", 3155378975999999999, kUtc, 7767064994427387903},
        // 2024-01-15 12:00 local, winter time (+01:00).
        PackCase{"LocalWinter", 638409168000000000, kLocal, -8584962904854775808},
        // 2024-07-01 12:00 local, summer time (+02:00).
        PackCase{"LocalSummer", 638554320000000000, kLocal, -8584817788854775808},
        // 2024-03-31 00:00 local: the midnight before clocks go forward.
        PackCase{"LocalMidnightOfSpringForward", 638474400000000000, kLocal, -8584897672854775808},
        // 2024-03-31 01:59:59 and 03:00:00 local: one second apart in UTC.
        PackCase{"LocalLastWinterSecond", 638474471990000000, kLocal, -8584897600864775808},
        PackCase{"LocalFirstSummerSecond", 638474508000000000, kLocal, -8584897600854775808},
        // 2024-10-27 01:59:59 local (summer), 02:30 (occurs twice; the later, winter one),
        // 03:00 (winter).
        PackCase{"LocalBeforeRepeatedHour", 638655911990000000, kLocal, -8584716196864775808},
        PackCase{"LocalRepeatedHour", 638655930000000000, kLocal, -8584716142854775808},
        PackCase{"LocalAfterRepeatedHour", 638655948000000000, kLocal, -8584716124854775808},
        // 0001-01-01 00:00 local: local mean time +00:53:28 puts it before tick 0 in UTC, so
        // 2^62 is added before bit 63 is set.
        PackCase{"LocalFirstDay", 0, kLocal, -4611686050507387904}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PackedDateTest, SkippedLocalReadingReadsBackAnHourLater) {
    // 2024-03-31 02:30 local never happens; it is stored as 01:30 UTC, which is 03:30 CEST.
    const DateTime skipped = Date(638474490000000000, kLocal);
    EXPECT_EQ(PackedDate::Pack(skipped), -8584897582854775808);
    EXPECT_EQ(PackedDate::Unpack(-8584897582854775808), Date(638474526000000000, kLocal));
}

TEST_F(PackedDateTest, UtcIsPositiveLocalIsNegativeAndBothReadBackToTheSameInstant) {
    // 2024-07-01 10:00:00 UTC (`date -u -d '2024-07-01 10:00:00' +%s` = 1719828000).
    WallClock::SetFixed(UtcTime{seconds{1719828000}});
    const DateTime utc = DateTime::UtcNow();
    const DateTime local = DateTime::Now();
    EXPECT_EQ(utc, Date(638554248000000000, kUtc));
    EXPECT_EQ(local, Date(638554320000000000, kLocal));

    const std::int64_t utcPacked = PackedDate::Pack(utc);
    const std::int64_t localPacked = PackedDate::Pack(local);
    EXPECT_GT(utcPacked, 0);
    EXPECT_LT(localPacked, 0);
    EXPECT_EQ(PackedDate::Unpack(utcPacked), utc);
    EXPECT_EQ(PackedDate::Unpack(localPacked), local);
    // The low 62 bits of both hold the same UTC ticks.
    constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << 62) - 1;
    EXPECT_EQ(static_cast<std::uint64_t>(utcPacked) & kTicksMask,
              static_cast<std::uint64_t>(localPacked) & kTicksMask);
}

struct ClockCase {
    const char* name;
    std::int64_t unixSeconds;
    std::int64_t localTicks;
};

class PackedDateClockTest : public PackedDateTest, public testing::WithParamInterface<ClockCase> {};

TEST_P(PackedDateClockTest, CurrentLocalTimeReadsBackUnchanged) {
    WallClock::SetFixed(UtcTime{seconds{GetParam().unixSeconds}});
    const DateTime now = DateTime::Now();
    EXPECT_EQ(now, Date(GetParam().localTicks, kLocal));
    EXPECT_EQ(PackedDate::Unpack(PackedDate::Pack(now)), now);
    EXPECT_EQ(PackedDate::FromText(PackedDate::ToText(now)), now);
}

// The night of 2024-10-27, when 02:30 local happens at 00:30 UTC and again at 01:30 UTC.
INSTANTIATE_TEST_SUITE_P(RepeatedHour, PackedDateClockTest,
                         testing::Values(ClockCase{"FirstTime", 1729989000, 638655930000000000},
                                         ClockCase{"SecondTime", 1729992600, 638655930000000000},
                                         ClockCase{"AfterChange", 1729994400, 638655948000000000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PackedDateTest, LocalValueIsReadInTheZoneInForceWhenRead) {
    ScopedTimeZone newYork("America/New_York");
    // Stored in Berlin as 2024-07-01 12:00 local; in New York (-04:00) that instant is 06:00.
    EXPECT_EQ(PackedDate::Unpack(-8584817788854775808), Date(638554104000000000, kLocal));
    // Stored in Berlin as 0001-01-01 00:00 local (23:06:32 the day before in UTC); New York's
    // local mean time of -04:56:02 makes it negative, so one day is added: 18:10:30.
    EXPECT_EQ(PackedDate::Unpack(-4611686050507387904), Date(654300000000, kLocal));
}

struct InvalidCase {
    const char* name;
    std::int64_t packed;
};

class PackedDateInvalidTest : public PackedDateTest,
                              public testing::WithParamInterface<InvalidCase> {};

TEST_P(PackedDateInvalidTest, HoldsNoDate) {
    EXPECT_FALSE(PackedDate::Unpack(GetParam().packed).has_value());
}

INSTANTIATE_TEST_SUITE_P(Values, PackedDateInvalidTest,
                         testing::Values(
                             // Kind bits 3.
                             InvalidCase{"KindThree", -1},
                             // One tick past 9999-12-31 for each kind.
                             InvalidCase{"UnspecifiedPastYear9999", 3155378976000000000},
                             InvalidCase{"UtcPastYear9999", 7767064994427387904},
                             InvalidCase{"LocalPastYear9999", -6067993060854775808}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TextCase {
    const char* name;
    const char* text;  // nullptr: never stored.
    bool holdsDate;
    std::int64_t ticks;
    DateTimeKind kind;
};

class PackedDateTextTest : public PackedDateTest, public testing::WithParamInterface<TextCase> {};

TEST_P(PackedDateTextTest, ReadsStoredText) {
    const auto& c = GetParam();
    const auto date = c.text != nullptr ? PackedDate::FromText(std::string_view(c.text))
                                        : PackedDate::FromText(std::nullopt);
    ASSERT_EQ(date.has_value(), c.holdsDate);
    if (c.holdsDate) {
        EXPECT_EQ(*date, Date(c.ticks, c.kind));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PackedDateTextTest,
    testing::Values(TextCase{"Absent", nullptr, true, 0, kUnspecified},
                    TextCase{"Zero", "0", true, 0, kUnspecified},
                    TextCase{"Utc", "5250160454427387904", true, 638474436000000000, kUtc},
                    TextCase{"Local", "-8584962904854775808", true, 638409168000000000, kLocal},
                    TextCase{"Empty", "", false, 0, kUnspecified},
                    TextCase{"PlusSign", "+5", false, 0, kUnspecified},
                    TextCase{"LeadingSpace", " 5", false, 0, kUnspecified},
                    TextCase{"TrailingSpace", "5 ", false, 0, kUnspecified},
                    TextCase{"Hex", "0x10", false, 0, kUnspecified},
                    TextCase{"Fraction", "1.5", false, 0, kUnspecified},
                    TextCase{"Word", "never", false, 0, kUnspecified},
                    TextCase{"Overflow", "9223372036854775808", false, 0, kUnspecified},
                    TextCase{"KindThree", "-1", false, 0, kUnspecified}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PackedDateTest, TodayIsLocalMidnight) {
    // 2024-03-30 23:30 UTC (1711841400) is already 2024-03-31 00:30 in Berlin.
    WallClock::SetFixed(UtcTime{seconds{1711841400}});
    EXPECT_EQ(DateTime::Now(), Date(638474418000000000, kLocal));
    EXPECT_EQ(DateTime::Today(), Date(638474400000000000, kLocal));
    EXPECT_EQ(PackedDate::Pack(DateTime::Today()), -8584897672854775808);
}

TEST_F(PackedDateTest, DifferencesArePlainTickDifferences) {
    // Midnight 2024-03-31 to midnight 2024-04-01 local is 23 hours of real time, but one whole
    // day of tick difference, as the daily bonus counts it.
    const DateTime before = Date(638474400000000000, kLocal);
    const DateTime after = Date(638474400000000000 + DateTime::kTicksPerDay, kLocal);
    EXPECT_EQ(after - before, TickDuration{DateTime::kTicksPerDay});
    EXPECT_EQ(PackedDate::Pack(after) - PackedDate::Pack(before), 23 * 36'000'000'000LL);
}

struct RangeCase {
    const char* name;
    std::int64_t ticks;
    bool holdsDate;
};

class DateTimeRangeTest : public testing::TestWithParam<RangeCase> {};

TEST_P(DateTimeRangeTest, HoldsYearsOneTo9999) {
    const auto& c = GetParam();
    EXPECT_EQ(DateTime::FromTicks(c.ticks, DateTimeKind::Utc).has_value(), c.holdsDate);
    const UtcTime instant{TickDuration{c.ticks - DateTime::kUnixEpochTicks}};
    EXPECT_EQ(DateTime::FromUtc(instant).has_value(), c.holdsDate);
    EXPECT_EQ(DateTime::FromLocal(LocalTime{instant.time_since_epoch()}).has_value(), c.holdsDate);
}

INSTANTIATE_TEST_SUITE_P(Ticks, DateTimeRangeTest,
                         testing::Values(RangeCase{"BeforeYearOne", -1, false},
                                         RangeCase{"FirstTick", 0, true},
                                         RangeCase{"LastTick", 3155378975999999999, true},
                                         RangeCase{"AfterYear9999", 3155378976000000000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DateTimeDate, IsMidnightOfTheSameKind) {
    // 2024-02-29 12:34:56 UTC.
    const auto noon = DateTime::FromTicks(638448068960000000, DateTimeKind::Utc);
    ASSERT_TRUE(noon.has_value());
    EXPECT_EQ(noon->Date(), DateTime::FromTicks(638447616000000000, DateTimeKind::Utc));
}

}  // namespace
