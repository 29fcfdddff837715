#pragma once
// Text helpers for turning asset and mode names into words a player reads.

#include <string>
#include <string_view>

/// Class-wide text utilities (main thread only: they share one work buffer).
class StringExtensions {
public:
    /// Splits a camel-case name into words ("LimitedTime" -> "Limited Time") and upper-cases its
    /// first character. A run of capitals stays one word ("HTMLParser" -> "HTML Parser"); a name
    /// that is all capitals is unchanged. Text that is not valid UTF-8 is logged as an error and
    /// returned as it came.
    static std::string SplitCamelCase(std::string_view text);
};
