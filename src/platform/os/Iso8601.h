#pragma once
// Reads ISO-8601 date-and-time texts such as the one given to the --now option.

#include <optional>
#include <string>
#include <string_view>

#include "platform/os/TimeTypes.h"

class Iso8601 {
public:
    /// The form accepted, for messages: "YYYY-MM-DD[THH:MM[:SS[.fffffff]]][Z|+HH:MM|-HH:MM]".
    static constexpr std::string_view kForm = "YYYY-MM-DD[THH:MM[:SS[.fffffff]]][Z|+HH:MM|-HH:MM]";

    /// The instant `text` names, or nothing with `error` saying what is wrong. A text without
    /// a zone is a local reading; a date alone is its local midnight. "T" may also be "t" or a
    /// space, the zone may also be "z", "+HHMM" or "+HH", and the fraction may use ",".
    static std::optional<UtcTime> Parse(std::string_view text, std::string& error);
};
