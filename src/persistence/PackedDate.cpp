/*
 * Folds a date and its kind into one signed 64-bit number and back, with decimal text as the
 * stored form. A local date goes in as UTC and comes out in the current zone, so the instant is
 * kept rather than the clock reading. Pack and Unpack share the constants below, so changing one
 * makes values already stored read wrongly.
 */
#include "persistence/PackedDate.h"

#include <charconv>

#include "platform/os/TimeZone.h"

namespace {

constexpr std::uint64_t kKindShift = 62;
constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << kKindShift) - 1;
constexpr std::int64_t kTicksCeiling = std::int64_t{1} << kKindShift;
// Equals kind 2 shifted by kKindShift, which is why Unpack finds local dates under case 2.
constexpr std::uint64_t kLocalBit = std::uint64_t{1} << 63;

UtcTime InstantOf(std::int64_t ticks) {
    return UtcTime{TickDuration{ticks - DateTime::kUnixEpochTicks}};
}

std::int64_t OffsetTicksAt(UtcTime utc) {
    return std::chrono::duration_cast<TickDuration>(TimeZone::UtcOffsetAt(utc)).count();
}

}  // namespace

std::int64_t PackedDate::Pack(DateTime date) {
    std::uint64_t bits = 0;
    switch (date.Kind()) {
        case DateTimeKind::Unspecified:
            bits = static_cast<std::uint64_t>(date.Ticks());
            break;
        case DateTimeKind::Utc:
            bits = static_cast<std::uint64_t>(date.Ticks()) | (std::uint64_t{1} << kKindShift);
            break;
        case DateTimeKind::Local: {
            const LocalTime reading{TickDuration{date.Ticks() - DateTime::kUnixEpochTicks}};
            std::int64_t utcTicks =
                TimeZone::ToUtc(reading).time_since_epoch().count() + DateTime::kUnixEpochTicks;
            if (utcTicks < 0) {
                // A reading on the first day east of Greenwich lies before tick 0 in UTC; the
                // wrap-around is undone when reading the value back.
                utcTicks += kTicksCeiling;
            }
            bits = static_cast<std::uint64_t>(utcTicks) | kLocalBit;
            break;
        }
    }
    return static_cast<std::int64_t>(bits);
}

std::optional<DateTime> PackedDate::Unpack(std::int64_t packed) {
    const auto bits = static_cast<std::uint64_t>(packed);
    const auto ticks = static_cast<std::int64_t>(bits & kTicksMask);
    switch (bits >> kKindShift) {
        case 0:
            return DateTime::FromTicks(ticks, DateTimeKind::Unspecified);
        case 1:
            return DateTime::FromTicks(ticks, DateTimeKind::Utc);
        case 2: {
            std::int64_t utcTicks = ticks;
            // Real dates end far below 2^62, so the top day holds only wrapped negatives. Tick 0
            // read at UTC+2 was stored as 2^62 minus two hours and becomes minus two hours again
            // here.
            if (utcTicks > kTicksCeiling - DateTime::kTicksPerDay) {
                utcTicks -= kTicksCeiling;
            }
            // The offset is the one in force at the stored instant, not today's, so a summer date
            // read in winter keeps its summer time.
            std::int64_t localTicks = utcTicks + OffsetTicksAt(InstantOf(utcTicks));
            // 01:00 UTC on the first day, read at UTC-5, gives minus four hours; the added day
            // makes it 20:00.
            if (localTicks < 0) {
                // Read in a zone further west than the one it was stored in.
                localTicks += DateTime::kTicksPerDay;
            }
            return DateTime::FromTicks(localTicks, DateTimeKind::Local);
        }
        default:
            return std::nullopt;
    }
}

std::string PackedDate::ToText(DateTime date) {
    return std::to_string(Pack(date));
}

std::optional<DateTime> PackedDate::FromText(std::optional<std::string_view> text) {
    const std::string_view digits = text.value_or(kAbsentText);
    if (digits.empty()) {
        return std::nullopt;
    }
    std::int64_t packed = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, failure] = std::from_chars(digits.data(), end, packed);
    // Stopping short of the end refuses "12x"; from_chars itself refuses leading spaces, a plus
    // sign and overflow.
    if (failure != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return Unpack(packed);
}
