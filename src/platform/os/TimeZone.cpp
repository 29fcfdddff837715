#include "platform/os/TimeZone.h"

#include <ctime>

namespace {

using std::chrono::seconds;

// Offsets are looked up this far before and after a reading to find the zone's offsets around
// it; no zone changes its offset twice within two days.
constexpr std::chrono::hours kTransitionWindow{24};

}  // namespace

seconds TimeZone::UtcOffsetAt(UtcTime utc) {
    // tzset() first: localtime_r need not read TZ again, and tests change it at run time.
    tzset();
    const std::time_t instant =
        static_cast<std::time_t>(std::chrono::floor<seconds>(utc).time_since_epoch().count());
    std::tm parts{};
    if (localtime_r(&instant, &parts) == nullptr) {
        return seconds{0};
    }
    return seconds{parts.tm_gmtoff};
}

LocalTime TimeZone::ToLocal(UtcTime utc) {
    return LocalTime{utc.time_since_epoch() + UtcOffsetAt(utc)};
}

UtcTime TimeZone::ToUtc(LocalTime local) {
    const UtcTime asIfUtc{local.time_since_epoch()};
    const seconds before = UtcOffsetAt(asIfUtc - kTransitionWindow);
    const seconds after = UtcOffsetAt(asIfUtc + kTransitionWindow);
    const auto fits = [&](seconds offset) { return UtcOffsetAt(asIfUtc - offset) == offset; };
    // When both offsets fit, clocks were set back and the reading occurs twice: the smaller
    // offset gives the later instant.
    if (fits(after) && (!fits(before) || after < before)) {
        return asIfUtc - after;
    }
    // Only the offset before fits, or none does because clocks were set forward over the
    // reading; the offset before the change then carries the reading just past the change.
    return asIfUtc - before;
}
