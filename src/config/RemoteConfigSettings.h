#pragma once
// The remotely tunable values of the game, with the built-in defaults used until a fetch lands.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class GameType;

/// A pair of 32-bit ints: `x` is the minimum (inclusive), `y` the maximum (exclusive).
struct IntPair {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const IntPair&) const = default;
};

/// The coins and fragments paid by one daily bonus level.
struct DailyBonusReward {
    IntPair coinsRange;
    IntPair fragmentsRange;

    DailyBonusReward() = default;
    /// A reward from two ranges.
    DailyBonusReward(IntPair coins, IntPair fragments);
    /// A reward from coins min, coins max, fragments min, fragments max.
    DailyBonusReward(int32_t coinsMin, int32_t coinsMax, int32_t fragmentsMin,
                     int32_t fragmentsMax);
    bool operator==(const DailyBonusReward&) const = default;
};

/// The instructions of one game mode, named by the mode's asset name.
struct GameInstruction {
    std::string gameTypeName;
    /// Paragraphs separated by an empty line; may hold the name placeholders.
    std::string instructionsTxt;

    /// The text with "{collectables}", "{collectable}", "{fragments}" and "{fragment}" replaced
    /// by the collection's names.
    std::string GetInstructions() const;
};

/// Every tunable value. Member names and order are those of the remote JSON object.
class RemoteConfigSettings {
public:
    int32_t PointsGameMinCoins = 75;
    int32_t PointsGameMaxCoins = 150;
    int32_t PointsGameMinFragments = 8;
    int32_t PointsGameMaxFragments = 18;
    int32_t TimedGameMinCoins = 75;
    int32_t TimedGameMaxCoins = 150;
    int32_t TimedGameMinFragments = 8;
    int32_t TimedGameMaxFragments = 18;
    float TimeGameTimeLimitReductionAmount = 5;
    int32_t SpeedGameMinCoins = 75;
    int32_t SpeedGameMaxCoins = 150;
    int32_t SpeedGameMinFragments = 8;
    int32_t SpeedGameMaxFragments = 18;
    int32_t DefaultDiscoveryTypeModifier = 85;
    int32_t SpeedGameDefaultDiscoveryTypeModifier = 95;
    float NextExtraTreasureVideoDelay = 1;
    int32_t CoinsRewardCountdown = 3;
    float InterstialDelaySeconds = 60;
    float TreasureChestHighFrequency = 1;
    float TreasureChestMedFrequency = 0.6f;
    float TreasureChestLowFrequency = 0.25f;
    float WeeklyScoreUpdateFrequency = 30;
    float LastTimePlayed = 0;
    int32_t MaxBonusLevel = 14;
    float BonusRewardHideTime = 10;
    std::vector<DailyBonusReward> DailyBonusRewards;
    std::vector<GameInstruction> GameInstructions;

    /// The text shown when no entry of `GameInstructions` names a mode.
    static constexpr std::string_view kInstructionsNotFound = "Instructions Text File Not Found.";

    /// Every field at its built-in default.
    RemoteConfigSettings();

    /// The filled-in instructions of the first entry named exactly as the mode's asset; the
    /// not-found text when none matches or no mode is given.
    std::string GetInstructions(const GameType* gameType) const;
    /// The same, looked up by asset name.
    std::string GetInstructions(std::string_view gameTypeName) const;

    /// The settings as a JSON object, in the remote format (members in field order).
    nlohmann::ordered_json ToJson() const;
    /// Overwrites the fields present in `json`; missing fields keep their values. A member of the
    /// wrong type or outside a sane range for its meaning (negative amounts, a minimum above its
    /// maximum, chances outside 0..1, steps of 100 % or more, negative delays, a bonus table
    /// longer than `maxBonusRewards`) keeps its value with one warning; unknown members are
    /// ignored; anything but an object changes nothing.
    void OverwriteFromJson(const nlohmann::ordered_json& json,
                           std::size_t maxBonusRewards = SIZE_MAX);
};
