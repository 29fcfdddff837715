#pragma once
// The 64-bit form in which every date is stored: the kind in bits 62-63, ticks in bits 0-61.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "persistence/DateTime.h"

class PackedDate {
public:
    /// What a date text that was never stored reads as: 0001-01-01 00:00:00, unspecified.
    static constexpr std::string_view kAbsentText = "0";

    /// The packed value: ticks for unspecified, ticks + 2^62 for UTC, and for local the ticks
    /// turned to UTC (2^62 added when that is negative) with bit 63 set, so negative.
    static std::int64_t Pack(DateTime date);
    /// The date a packed value holds, a local-kind value read back as a local time in the
    /// current time zone; nothing for a value that holds no date (kind bits 3, or ticks
    /// beyond 9999-12-31).
    static std::optional<DateTime> Unpack(std::int64_t packed);

    /// The decimal text of the packed value, as stored in preferences.
    static std::string ToText(DateTime date);
    /// The date of a stored decimal text; absent text (nothing) reads as "0". Nothing for text
    /// that is not a plain signed 64-bit decimal or holds no date.
    static std::optional<DateTime> FromText(std::optional<std::string_view> text);
};
