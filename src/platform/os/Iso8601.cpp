/*
 * Parsing is a single pass from left to right: a date, an optional time, an optional zone and then
 * the end of the text. Each step either moves the Reader on or leaves through Fail, which writes
 * the message and returns nothing. The date and time are joined into one wall-clock reading, which
 * becomes UTC by subtracting the written offset, or through TimeZone when no zone was given. The
 * range is checked last, on the UTC result.
 */
#include "platform/os/Iso8601.h"

#include <cctype>

#include "platform/os/TimeZone.h"

namespace {

using namespace std::chrono;

// The years every stored date can hold.
constexpr UtcTime kEarliest{sys_days{year{1} / January / 1}};
// The last tick before year 10000, so 9999-12-31T23:59:59.9999999Z is still accepted.
constexpr UtcTime kLatest{sys_days{year{10000} / January / 1} - TickDuration{1}};
constexpr int kMaxFractionDigits = 7;

// Walks the text left to right; every read either consumes what it expects or leaves an error.
class Reader {
public:
    explicit Reader(std::string_view text) : _text(text) {}

    bool AtEnd() const { return _pos == _text.size(); }
    char Peek() const { return AtEnd() ? '\0' : _text[_pos]; }

    bool Accept(char c) {
        // Peek also returns '\0' at the end, so without the AtEnd test Accept('\0') would step
        // past the text.
        if (Peek() != c || AtEnd()) {
            return false;
        }
        ++_pos;
        return true;
    }

    // Exactly `digits` decimal digits as a number.
    std::optional<int> Number(int digits) {
        // Digits read before a failure stay consumed; there is no rewind, as Parse gives up on an
        // empty result. Parse asks for at most four digits, so the int cannot overflow.
        int value = 0;
        for (int i = 0; i < digits; ++i) {
            // The cast matters because isdigit is undefined for negative values, which bytes above
            // 127 become where char is signed.
            if (AtEnd() || std::isdigit(static_cast<unsigned char>(_text[_pos])) == 0) {
                return std::nullopt;
            }
            value = value * 10 + (_text[_pos] - '0');
            ++_pos;
        }
        return value;
    }

    // A run of digits after the decimal sign, as ticks; the count of digits read goes to
    // `digits` so that too long a fraction can be reported.
    TickDuration Fraction(int& digits) {
        std::int64_t ticks = 0;
        // The first digit is worth 1,000,000 ticks, a tenth of a second, and each later one a
        // tenth of the one before: "25" gives 2,000,000 + 500,000 = 2,500,000. Digits after the
        // seventh are counted but add nothing.
        std::int64_t scale = 1'000'000;
        digits = 0;
        while (!AtEnd() && std::isdigit(static_cast<unsigned char>(_text[_pos])) != 0) {
            if (digits < kMaxFractionDigits) {
                ticks += (_text[_pos] - '0') * scale;
                scale /= 10;
            }
            ++digits;
            ++_pos;
        }
        return TickDuration{ticks};
    }

private:
    std::string_view _text;
    size_t _pos = 0;
};

// The text as it can safely appear in a message: control bytes become '?'.
std::string Printable(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (std::iscntrl(static_cast<unsigned char>(c)) != 0) {
            c = '?';
        }
    }
    return result;
}

std::optional<UtcTime> Fail(std::string_view text, std::string_view problem, std::string& error) {
    // Built by appending: g++ 12 at -O2 warns falsely (-Wrestrict) on "literal" + std::string.
    error.assign(1, '"');
    error.append(Printable(text));
    error.append("\" is not a date and time of the form ");
    error.append(Iso8601::kForm);
    error.append(": ");
    error.append(problem);
    return std::nullopt;
}

}  // namespace

std::optional<UtcTime> Iso8601::Parse(std::string_view text, std::string& error) {
    Reader in(text);
    const auto y = in.Number(4);
    if (!y || !in.Accept('-')) {
        return Fail(text, "it must start with a four-digit year and \"-\"", error);
    }
    const auto m = in.Number(2);
    if (!m || !in.Accept('-')) {
        return Fail(text, "the month must be two digits followed by \"-\"", error);
    }
    const auto d = in.Number(2);
    if (!d) {
        return Fail(text, "the day must be two digits", error);
    }
    // "0000" passes the digit test, and the calendar check below would accept year 0, so it is
    // refused here.
    if (*y < 1) {
        return Fail(text, "the year must be 0001 to 9999", error);
    }
    if (*m < 1 || *m > 12) {
        return Fail(text, "the month must be 01 to 12", error);
    }
    const year_month_day date{year{*y}, month{static_cast<unsigned>(*m)},
                              day{static_cast<unsigned>(*d)}};
    // Catches day 00 and days past the month's end, leap years included: 2024-02-29 passes and
    // 2023-02-29 does not.
    if (!date.ok()) {
        return Fail(text, "that month has no such day", error);
    }

    TickDuration timeOfDay{0};
    // Once a separator is read a time must follow, so a date with a trailing space fails at the
    // hour.
    if (in.Accept('T') || in.Accept('t') || in.Accept(' ')) {
        const auto hh = in.Number(2);
        if (!hh || !in.Accept(':')) {
            return Fail(text, "the time must start with a two-digit hour and \":\"", error);
        }
        const auto mm = in.Number(2);
        if (!mm) {
            return Fail(text, "the minutes must be two digits", error);
        }
        int ss = 0;
        if (in.Accept(':')) {
            const auto seconds = in.Number(2);
            if (!seconds) {
                return Fail(text, "the seconds must be two digits", error);
            }
            ss = *seconds;
            // Only seconds can carry a fraction: in "12:30.5" the ".5" is left over and is
            // reported as unexpected text.
            if (in.Accept('.') || in.Accept(',')) {
                int digits = 0;
                // The fraction is put in first; hours, minutes and seconds are added to it after
                // their range checks.
                timeOfDay = in.Fraction(digits);
                if (digits == 0) {
                    return Fail(text, "the fraction of a second has no digits", error);
                }
                if (digits > kMaxFractionDigits) {
                    return Fail(text, "the fraction of a second has more than 7 digits", error);
                }
            }
        }
        if (*hh > 23) {
            return Fail(text, "the hour must be 00 to 23", error);
        }
        if (*mm > 59) {
            return Fail(text, "the minutes must be 00 to 59", error);
        }
        if (ss > 59) {
            return Fail(text, "the seconds must be 00 to 59", error);
        }
        timeOfDay += hours{*hh} + minutes{*mm} + seconds{ss};
    }

    // Empty means no zone was written, which differs from the zero offset of "Z". A zone may also
    // follow a date alone, so "2024-05-01Z" is midnight UTC.
    std::optional<seconds> offset;
    if (in.Accept('Z') || in.Accept('z')) {
        offset = seconds{0};
    } else if (in.Peek() == '+' || in.Peek() == '-') {
        const bool west = in.Peek() == '-';
        in.Accept(in.Peek());
        const auto oh = in.Number(2);
        if (!oh) {
            return Fail(text, "the zone offset must be two-digit hours", error);
        }
        int om = 0;
        // Anything after the hours must be minutes, with or without a colon: "+05", "+0530" and
        // "+05:30" are all read.
        if (!in.AtEnd()) {
            const bool colon = in.Accept(':');
            const auto minutesPart = in.Number(2);
            if (!minutesPart) {
                return Fail(text,
                            colon ? "the zone offset minutes must be two digits"
                                  : "the zone offset must be +HH, +HHMM or +HH:MM",
                            error);
            }
            om = *minutesPart;
        }
        if (*oh > 23 || om > 59) {
            return Fail(text, "the zone offset must be at most 23:59", error);
        }
        // The sign covers hours and minutes together, so "-05:30" is -19,800 seconds.
        offset = (west ? -1 : 1) * (hours{*oh} + minutes{om});
    }
    if (!in.AtEnd()) {
        return Fail(text, "unexpected text after the date and time", error);
    }

    const auto reading = sys_days{date}.time_since_epoch() + timeOfDay;
    // A reading of 12:00 at +02:00 becomes 10:00 UTC.
    const UtcTime instant =
        offset ? UtcTime{reading - *offset} : TimeZone::ToUtc(LocalTime{reading});
    // An offset can push a valid date out of range: 0001-01-01T00:00+01:00 falls in the year
    // before.
    if (instant < kEarliest || instant > kLatest) {
        return Fail(text, "it lies outside the years 0001 to 9999 in UTC", error);
    }
    error.clear();
    return instant;
}
