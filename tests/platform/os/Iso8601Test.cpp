/*
 * Checks the conversion of ISO 8601 text into an instant, and the exact message for text that is
 * refused. Valid texts are compared as ticks since the Unix epoch, and invalid ones by the full
 * error text. Both suites fix the local zone to Berlin while they parse, since a text without a
 * zone is read as local time and the results would otherwise depend on the machine.
 */
#include "platform/os/Iso8601.h"

#include <gtest/gtest.h>

#include "platform/os/ScopedTimeZone.h"

namespace {

struct ValidCase {
    const char* name;
    const char* text;
    // One tick is 100 nanoseconds. 08:00 UTC on 2024-06-15 is second 1718438400, hence
    // 17184384000000000; instants before 1970 are negative.
    std::int64_t ticksSinceUnixEpoch;  // Unix seconds (`date -u -d ... +%s`) * 10^7 + fraction.
};

class Iso8601ValidTest : public testing::TestWithParam<ValidCase> {};

TEST_P(Iso8601ValidTest, NamesTheInstant) {
    const auto& c = GetParam();
    // Texts without a zone are read in Berlin time.
    ScopedTimeZone zone("Europe/Berlin");
    // Filled beforehand so that the last check proves that a successful parse clears the message.
    std::string error = "stale";
    const auto instant = Iso8601::Parse(c.text, error);
    // Prints the parser's own message when a text is refused by mistake, and stops before the
    // optional is dereferenced.
    ASSERT_TRUE(instant.has_value()) << error;
    EXPECT_EQ(instant->time_since_epoch().count(), c.ticksSinceUnixEpoch);
    EXPECT_EQ(error, "");
}

// The offset is subtracted to reach UTC: 10:30 at +0230 and 05:00 at -03 are both 08:00. A
// fraction is filled up to seven digits, so .789 adds 7890000 ticks and ,5 adds 5000000. The
// skipped 02:30 is read with the winter offset of one hour, which gives 01:30 UTC.
INSTANTIATE_TEST_SUITE_P(
    Forms, Iso8601ValidTest,
    testing::Values(
        // 2024-06-15 08:00:00 UTC = 1718438400.
        ValidCase{"UtcMinutes", "2024-06-15T08:00Z", 17184384000000000},
        ValidCase{"UtcSeconds", "2024-06-15T08:00:00Z", 17184384000000000},
        ValidCase{"LowerCaseLetters", "2024-06-15t08:00:00z", 17184384000000000},
        ValidCase{"SpaceSeparator", "2024-06-15 08:00:00Z", 17184384000000000},
        ValidCase{"PositiveOffset", "2024-06-15T10:00:00+02:00", 17184384000000000},
        ValidCase{"OffsetWithoutColon", "2024-06-15T10:30:00+0230", 17184384000000000},
        ValidCase{"OffsetHoursOnly", "2024-06-15T05:00:00-03", 17184384000000000},
        ValidCase{"LocalSummerTime", "2024-06-15T10:00:00", 17184384000000000},
        // 2024-02-29 12:34:56 UTC = 1709210096, plus fractions.
        ValidCase{"LeapDay", "2024-02-29T12:34:56Z", 17092100960000000},
        ValidCase{"Milliseconds", "2024-02-29T12:34:56.789Z", 17092100967890000},
        ValidCase{"FullTicks", "2024-02-29T12:34:56.1234567Z", 17092100961234567},
        ValidCase{"CommaFraction", "2024-02-29T12:34:56,5Z", 17092100965000000},
        // A date alone is local midnight: 2024-01-01 00:00 CET = 2023-12-31 23:00 UTC.
        ValidCase{"DateAloneIsLocalMidnight", "2024-01-01", 17040636000000000},
        // Berlin skips 02:30 on 2024-03-31; it lands at 01:30 UTC (1711848600).
        ValidCase{"SkippedLocalReading", "2024-03-31T02:30", 17118486000000000},
        ValidCase{"UnixEpoch", "1970-01-01T00:00:00Z", 0},
        // -62135596800 and 253402300799 seconds: the first and last second held.
        ValidCase{"FirstDate", "0001-01-01T00:00:00Z", -621355968000000000},
        ValidCase{"LastTick", "9999-12-31T23:59:59.9999999Z", 2534023007999999999}),
    [](const auto& info) { return std::string(info.param.name); });

struct InvalidCase {
    const char* name;
    const char* text;
    // Only the end of the message; the test puts the quoted text and the expected form in front of
    // it.
    const char* problem;
};

class Iso8601InvalidTest : public testing::TestWithParam<InvalidCase> {};

TEST_P(Iso8601InvalidTest, SaysWhatIsWrong) {
    const auto& c = GetParam();
    ScopedTimeZone zone("Europe/Berlin");
    std::string error;
    EXPECT_FALSE(Iso8601::Parse(c.text, error).has_value());
    // The whole message is compared, so a change to its wording in the parser has to be made here
    // as well.
    EXPECT_EQ(error, std::string("\"") + c.text +
                         "\" is not a date and time of the form "
                         "YYYY-MM-DD[THH:MM[:SS[.fffffff]]][Z|+HH:MM|-HH:MM]: " +
                         c.problem);
}

// The parser reports the first problem from the left. In "TrailingSpace" the space already counts
// as the separator before a time, so the complaint is about the missing hour. Hour 24 and second
// 60 are refused, and so are more than seven fraction digits, which are not rounded. The last two
// rows are valid as written but leave the range in UTC: 00:30 at +01:00 falls on the day before
// year 1, and 23:00 at -02:00 falls in year 10000.
INSTANTIATE_TEST_SUITE_P(
    Forms, Iso8601InvalidTest,
    testing::Values(
        InvalidCase{"Empty", "", "it must start with a four-digit year and \"-\""},
        InvalidCase{"Words", "tomorrow", "it must start with a four-digit year and \"-\""},
        InvalidCase{"ShortYear", "24-06-15", "it must start with a four-digit year and \"-\""},
        InvalidCase{"BasicForm", "20240615T080000Z",
                    "it must start with a four-digit year and \"-\""},
        InvalidCase{"YearZero", "0000-01-01", "the year must be 0001 to 9999"},
        InvalidCase{"OneDigitMonth", "2024-6-15", "the month must be two digits followed by \"-\""},
        InvalidCase{"MonthThirteen", "2024-13-01", "the month must be 01 to 12"},
        InvalidCase{"MonthZero", "2024-00-10", "the month must be 01 to 12"},
        InvalidCase{"NoSuchDay", "2023-02-29", "that month has no such day"},
        InvalidCase{"DayZero", "2024-01-00", "that month has no such day"},
        InvalidCase{"OneDigitDay", "2024-06-1", "the day must be two digits"},
        InvalidCase{"HourOnly", "2024-06-15T08",
                    "the time must start with a two-digit hour and \":\""},
        InvalidCase{"Hour24", "2024-06-15T24:00", "the hour must be 00 to 23"},
        InvalidCase{"Minute60", "2024-06-15T08:60", "the minutes must be 00 to 59"},
        InvalidCase{"LeapSecond", "2024-06-30T23:59:60Z", "the seconds must be 00 to 59"},
        InvalidCase{"OneDigitSeconds", "2024-06-15T08:00:5", "the seconds must be two digits"},
        InvalidCase{"EmptyFraction", "2024-06-15T08:00:00.Z",
                    "the fraction of a second has no digits"},
        InvalidCase{"Nanoseconds", "2024-06-15T08:00:00.123456789Z",
                    "the fraction of a second has more than 7 digits"},
        InvalidCase{"OffsetOneDigit", "2024-06-15T08:00+2",
                    "the zone offset must be two-digit hours"},
        InvalidCase{"OffsetMinutesMissing",
                    "2024-06-15T08:00+02:", "the zone offset minutes must be two digits"},
        InvalidCase{"OffsetOddForm", "2024-06-15T08:00+02x0",
                    "the zone offset must be +HH, +HHMM or +HH:MM"},
        InvalidCase{"OffsetTooLarge", "2024-06-15T08:00+24:00",
                    "the zone offset must be at most 23:59"},
        InvalidCase{"TrailingText", "2024-06-15T08:00Z now",
                    "unexpected text after the date and time"},
        InvalidCase{"TrailingSpace", "2024-06-15 ",
                    "the time must start with a two-digit hour and \":\""},
        InvalidCase{"BeforeYearOne", "0001-01-01T00:30+01:00",
                    "it lies outside the years 0001 to 9999 in UTC"},
        InvalidCase{"AfterYear9999", "9999-12-31T23:00-02:00",
                    "it lies outside the years 0001 to 9999 in UTC"}),
    [](const auto& info) { return std::string(info.param.name); });

// The message repeats the text it was given, so control characters are replaced there: an escape
// followed by "[2J" would clear the screen of a terminal that shows the log.
TEST(Iso8601Messages, ShowControlCharactersAsQuestionMarks) {
    std::string error;
    // The hex escape ends at "[", which is no hex digit, so the string holds the single character
    // 0x1b there. It stands where the "-" after the year belongs, which is why the year is
    // reported.
    EXPECT_FALSE(Iso8601::Parse("2024\x1b[2J", error).has_value());
    EXPECT_EQ(error,
              "\"2024?[2J\" is not a date and time of the form "
              "YYYY-MM-DD[THH:MM[:SS[.fffffff]]][Z|+HH:MM|-HH:MM]: it must start with a "
              "four-digit year and \"-\"");
}

}  // namespace
