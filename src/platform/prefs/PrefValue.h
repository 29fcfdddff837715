#pragma once
// The typed values a preference store holds: 32-bit integers, floats and texts.

#include <functional>
#include <map>
#include <string>
#include <variant>

/// One stored preference value. The alternative held is the value's type.
using PrefValue = std::variant<int, float, std::string>;

/// Values by key (ordered; lookups accept std::string_view).
using PrefMap = std::map<std::string, PrefValue, std::less<>>;
