#pragma once
// The saved-game record: one snapshot of the player's progress and its byte form.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "collection/CollectedItem.h"

/// What the cloud slot holds. Built fresh for every write and discarded afterwards.
class CloudSaveData {
public:
    /// The current time limit of one shape variant of a variable-timed mode.
    struct TimeLimitSaveInfo {
        std::string leaderboardID;
        std::string gameTypeName;
        int64_t currentValue = 0;

        friend bool operator==(const TimeLimitSaveInfo&, const TimeLimitSaveInfo&) = default;
    };

    int32_t coinsCount = 0;
    int32_t fragmentsCount = 0;
    std::vector<CollectedItem> collectionList;
    std::vector<TimeLimitSaveInfo> timeLimits;
    /// Packed date (UTC) of the moment the record was built.
    int64_t timeSaved = 0;
    int32_t bonusLevel = 0;

    /// A record of the current bank, collection and time limits, stamped now.
    static CloudSaveData GetGameDataForSaving();
    /// A new, empty record.
    static CloudSaveData Empty() { return {}; }
    /// Compact JSON with members in field order.
    std::string ToJsonText() const;
    /// The record of a JSON text; nothing (a warning logged) when it cannot be read.
    static std::optional<CloudSaveData> FromJsonText(std::string_view text);
    /// The JSON text with every "{" turned to "<" and every "}" to ">", as UTF-8 bytes.
    std::vector<uint8_t> ToBytes() const;
    /// The record of a byte form; nothing (a warning logged) when it cannot be read.
    static std::optional<CloudSaveData> FromBytes(std::span<const uint8_t> bytes);

    friend bool operator==(const CloudSaveData&, const CloudSaveData&) = default;
};
