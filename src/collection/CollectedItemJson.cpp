// Writes collection entries as JSON and reads them back, tolerating hostile input.

#include "collection/CollectedItemJson.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/Log.h"

namespace CollectedItemJson {

namespace {

// `Missing` and `Bad` are kept apart because `ReadItem` leaves the default in place for the first
// and drops the whole entry for the second.
enum class Read { Missing, Ok, Bad };

// An integer member within [low, high]; `clampOutside` saturates instead of refusing.
Read ReadInteger(const nlohmann::ordered_json& object, const char* name, int64_t low, int64_t high,
                 bool clampOutside, int64_t& out) {
    auto found = object.find(name);
    if (found == object.end()) {
        return Read::Missing;
    }
    // The parser stores non-negative integers as unsigned, so they are compared here before a
    // conversion to int64_t could wrap them. Checking `high` alone is enough while callers pass a
    // `low` of zero or less. With clamping and a `high` of 2147483647, a stored 3000000000 becomes
    // 2147483647.
    if (found->is_number_unsigned()) {
        const auto value = found->get<uint64_t>();
        if (value > static_cast<uint64_t>(high)) {
            if (!clampOutside) {
                return Read::Bad;
            }
            out = high;
            return Read::Ok;
        }
        out = static_cast<int64_t>(value);
        return Read::Ok;
    }
    // Strings, null and fractions end here, and so do integers too large for 64 bits, which the
    // parser turns into floating point.
    if (!found->is_number_integer()) {
        return Read::Bad;
    }
    const auto value = found->get<int64_t>();
    if (value < low || value > high) {
        if (!clampOutside) {
            return Read::Bad;
        }
        // A count of -5 arrives here with `low` 0 and becomes 0.
        out = std::clamp(value, low, high);
        return Read::Ok;
    }
    out = value;
    return Read::Ok;
}

// True when the entry's count is a negative integer (which the read turns into 0).
bool HoldsNegativeCount(const nlohmann::ordered_json& element) {
    auto found = element.find("qty");
    // The unsigned test has to come before the conversion: 18446744073709551615 read as int64_t
    // would be -1 and pass for a negative count.
    return found != element.end() && found->is_number_integer() && !found->is_number_unsigned() &&
           found->get<int64_t>() < 0;
}

std::optional<CollectedItem> ReadItem(const nlohmann::ordered_json& element) {
    if (!element.is_object()) {
        return std::nullopt;
    }
    CollectedItem item;
    if (auto name = element.find("familyName"); name != element.end()) {
        if (!name->is_string()) {
            return std::nullopt;
        }
        item.familyName = name->get<std::string>();
    }
    constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();
    // The three reads below share this variable, and `ReadInteger` leaves it untouched when a
    // member is missing. It may then still hold the previous member's number, so the `Missing`
    // branches must not copy it.
    int64_t value = 0;
    switch (ReadInteger(element, "familyIndex", std::numeric_limits<int32_t>::min(), kIntMax, false,
                        value)) {
        case Read::Bad:
            return std::nullopt;
        case Read::Ok:
            item.familyIndex = static_cast<int32_t>(value);
            break;
        case Read::Missing:
            break;
    }
    switch (ReadInteger(element, "_dateDiscovered", std::numeric_limits<int64_t>::min(),
                        std::numeric_limits<int64_t>::max(), false, value)) {
        case Read::Bad:
            return std::nullopt;
        case Read::Ok:
            item._dateDiscovered = value;
            break;
        case Read::Missing:
            break;
    }
    // A count can only be damaged, never meaningfully negative: it reads as none held.
    switch (ReadInteger(element, "qty", 0, kIntMax, true, value)) {
        case Read::Bad:
            return std::nullopt;
        case Read::Ok:
            item.qty = static_cast<int32_t>(value);
            break;
        case Read::Missing:
            break;
    }
    return item;
}

}  // namespace

nlohmann::ordered_json ToJson(const std::vector<CollectedItem>& items) {
    // Starting from an explicit array makes an empty collection come out as [] and not as null,
    // which `FromJson` would refuse.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& item : items) {
        nlohmann::ordered_json element;
        // `ordered_json` keeps insertion order, so the order of these four assignments is the
        // member order in the text.
        element["familyName"] = item.familyName;
        element["familyIndex"] = item.familyIndex;
        element["_dateDiscovered"] = item._dateDiscovered;
        element["qty"] = item.qty;
        list.push_back(std::move(element));
    }
    return list;
}

std::optional<std::vector<CollectedItem>> FromJson(const nlohmann::ordered_json& value,
                                                   std::string_view source) {
    if (!value.is_array()) {
        Log::Warning("DBug: " + std::string(source) + ": the collection list is not a list");
        return std::nullopt;
    }
    std::vector<CollectedItem> items;
    items.reserve(value.size());
    size_t position = 0;
    size_t negativeCounts = 0;
    for (const auto& element : value) {
        if (auto item = ReadItem(element)) {
            // The raw element is asked because `ReadItem` has already turned the count into 0.
            negativeCounts += HoldsNegativeCount(element) ? 1 : 0;
            items.push_back(std::move(*item));
        } else {
            Log::Warning("DBug: " + std::string(source) + ": skipped unreadable collection entry " +
                         std::to_string(position));
        }
        // Skipped entries advance the position too, so the number in a warning is the index in the
        // source array.
        ++position;
    }
    if (negativeCounts > 0) {
        // No sale or reward takes a count below 0: such counts are damage, reported once.
        Log::Warning("DBug: " + std::string(source) + ": " + std::to_string(negativeCounts) +
                     " collection entries held a negative count; each reads as 0");
    }
    return items;
}

}  // namespace CollectedItemJson
