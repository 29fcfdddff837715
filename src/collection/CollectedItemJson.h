#pragma once
// The JSON form of collection entries, shared by the stored collection and the saved game.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "collection/CollectedItem.h"

namespace CollectedItemJson {

/// `{"familyName":…,"familyIndex":…,"_dateDiscovered":…,"qty":…}` per entry, in list order.
nlohmann::ordered_json ToJson(const std::vector<CollectedItem>& items);

/// The entries of a JSON array; nothing (a warning logged) when `value` is not an array.
/// Entries that are not objects or hold a member of the wrong type or out of range are
/// skipped with a warning naming `source`; a missing member keeps its default; a negative
/// count reads as 0 and a count beyond the 32-bit limit as that limit.
std::optional<std::vector<CollectedItem>> FromJson(const nlohmann::ordered_json& value,
                                                   std::string_view source);

}  // namespace CollectedItemJson
