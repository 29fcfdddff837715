/*
 * Supplies the built-in settings, writes them out as JSON and merges a JSON document over them.
 * Merging treats the document as unreliable: each member is checked by itself, and one that is
 * absent, of the wrong type or out of range leaves the current value in place while the rest still
 * apply. Minimum and maximum pairs are compared once all the numbers have been read, and the two
 * lists are replaced whole or not at all. ToJson and OverwriteFromJson use the same keys, so a new
 * field needs an entry in both. Instruction texts keep their placeholders here until they are
 * asked for.
 */
#include "config/RemoteConfigSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/GameType.h"
#include "platform/engine/Log.h"

namespace {

using Json = nlohmann::ordered_json;

// Joins the parts with a blank line between them. The separator depends on text already being
// there, so none is put before the first part or after the last.
std::string Paragraphs(std::initializer_list<std::string_view> paragraphs) {
    std::string text;
    for (std::string_view p : paragraphs) {
        if (!text.empty()) {
            text += "\n\n";
        }
        text += p;
    }
    return text;
}

// Each row is coins minimum, coins maximum, fragments minimum, fragments maximum: {10, 15, 0, 0}
// is a range of 10 to 15 coins and no fragments. The first eight of the 14 rows alternate between
// fragments and coins, and from the ninth on a row holds both. Every row must meet the rule of
// SaneRange, or a document that repeats the defaults would be refused.
std::vector<DailyBonusReward> DefaultDailyBonusRewards() {
    return {
        {0, 0, 1, 1},     {10, 15, 0, 0},   {0, 0, 2, 2},       {15, 25, 0, 0},     {0, 0, 3, 5},
        {30, 50, 0, 0},   {0, 0, 5, 7},     {50, 70, 0, 0},     {30, 40, 6, 8},     {70, 90, 7, 9},
        {80, 100, 8, 10}, {90, 110, 9, 11}, {100, 120, 10, 12}, {110, 140, 11, 14},
    };
}

// The kStandard paragraphs are shared by the Giant and Standard entries, so an edit changes both
// games' instructions.
constexpr std::string_view kStandard1 = "Select pairs of matching cubes until there are none left.";
constexpr std::string_view kStandard2 =
    "Earn extra points by matching multiple pairs in quick succession.";
constexpr std::string_view kStandard3 =
    "There is no time limit as such, however you earn more points the faster you complete the "
    "game and when you make multiple matches in quick succession, but be careful as incorrect "
    "matches will deduct points.";
// The names in braces are replaced when GameInstruction::GetInstructions runs, and must be spelled
// exactly as it searches for them.
constexpr std::string_view kStandard4 =
    "Also, as your collection of {collectables} increases, you will earn extra bonus points when "
    "removing cubes if you have the corresponding {collectable} in your collection. The more of "
    "each {collectable} collected, the greater the bonuses.";
// Has no full stop at the end because its users continue the sentence: CubeBuilder adds a full
// stop, while PictureSearch adds a clause about bonus points.
constexpr std::string_view kSameScoring =
    "As in the standard game extra points are awarded for matching pairs in quick succession and "
    "points are deducted for incorrect matches";

// The first string of each entry is the key that a game type's `assetName` is compared with, so
// the two must agree letter for letter.
std::vector<GameInstruction> DefaultGameInstructions() {
    // A std::string is needed because the entries append to it with +, which a string_view does
    // not offer. The joined temporaries live until Paragraphs has copied them.
    const std::string sameScoring(kSameScoring);
    return {
        {"CubeBuilder",
         Paragraphs({"The idea of this game is different from the other games in that you start "
                     "off with just a few cubes and more are added as time goes by.",
                     "The rate that cubes are added increases as time passes and the game is over "
                     "when the block is fully rebuilt.",
                     "Your ultimate goal in this game is to keep the block from being completed "
                     "for as long as possible and in doing so earn as many points as you can.",
                     sameScoring + "."})},
        {"Giant", Paragraphs({kStandard1, kStandard2, kStandard3, kStandard4,
                              "This is the same as the standard game, just with a greater number "
                              "of cubes to clear."})},
        {"MatchIt",
         Paragraphs({"With this version of the game you have to find and select two cubes that "
                     "have the same design as shown at the left of the screen.",
                     "You have a limited time to find them and if you run out of time you will "
                     "lose 10% of your current score, and you will be presented with another "
                     "design to find.",
                     "You can use the PASS button at the top of the screen to skip any that you "
                     "are struggling to find without losing any score, but you only have 5 "
                     "passes.",
                     "Other than the above, the scoring system is the same as the standard "
                     "game."})},
        {"PictureSearch",
         Paragraphs({"This is a memory version of the standard game, in which all the designs are "
                     "hidden and are only revealed when you click on the cubes.",
                     "If you select two cubes that match they are removed as usual, otherwise the "
                     "pictures are hidden again.",
                     sameScoring + ", with bonus points awarded for removing cubes with matching "
                                   "{collectables} from your {collectable} collection."})},
        {"Standard", Paragraphs({kStandard1, kStandard2, kStandard3, kStandard4})},
        {"LimitedTime",
         Paragraphs({"Select pairs of matching cubes until there are none left, within a time "
                     "limit.",
                     "Initially you have a 15 minute time limit in which to finish the cube. If "
                     "playing in fixed rotation mode, the initial time limit is 30 minutes.",
                     "The time limit decreases by 5% every time you successfully complete a game, "
                     "or it increases by 5% if you fail to complete the game in time.",
                     "If the time runs out before you have removed all the cubes the game is "
                     "lost."})},
        {"SpeedCube",
         Paragraphs({"A fast paced limited time game with a smaller 3x3 cube block and a 30 second "
                     "time limit.",
                     "How quickly can you clear the cubes? Quick thinking and fast reactions will "
                     "be required to top the leaderboard."})},
    };
}

// Expects a JSON integer; callers test that first. Unsigned values are handled apart because one
// above the int64 range would wrap when read as signed: 18446744073709551615 would turn into -1
// and seem to fit.
bool FitsInt32(const Json& value) {
    if (value.is_number_unsigned()) {
        return value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    }
    auto v = value.get<int64_t>();
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

// Uses the same "x" and "y" keys that ReadPair looks for, so a written range can be read back.
Json PairToJson(const IntPair& pair) {
    Json j = Json::object();
    j["x"] = pair.x;
    j["y"] = pair.y;
    return j;
}

// Reads one member into `field` when present, of a fitting type and within [lo, hi]; anything
// else is reported once and leaves the field as it was.
template <class T>
void ReadMember(const Json& json, const char* name, T& field,
                double lo = std::numeric_limits<double>::lowest(),
                double hi = std::numeric_limits<double>::max(), bool hiExclusive = false) {
    auto it = json.find(name);
    if (it == json.end()) {
        return;
    }
    // Stays false unless a branch below accepts the value, so strings, booleans, null and
    // containers all end in the wrong-type warning.
    bool typed = false;
    double value = 0;
    if constexpr (std::is_same_v<T, float>) {
        // A float field also takes a whole number such as 5, whereas an integer field refuses 5.0,
        // because the parser stores that as a floating-point number.
        if (it->is_number()) {
            value = it->template get<double>();
            // The size is tested before the cast at the end: 1e39 is a valid double but lies
            // beyond the largest float, so it is refused here.
            typed = std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max();
        }
    } else if (it->is_number_integer()) {
        typed = FitsInt32(*it);
        if (typed) {
            // A double holds every 32-bit integer exactly, so sharing one range check between both
            // kinds of field loses nothing.
            value = static_cast<double>(it->template get<int64_t>());
        }
    }
    if (!typed) {
        Log::Warning(std::string("RemoteSettings: ignored member ") + name + " of the wrong type");
        return;
    }
    // Both bounds are allowed values unless `hiExclusive` is set. With 0, 100 and true, 99 is
    // accepted and 100 is refused.
    if (value < lo || value > hi || (hiExclusive && value >= hi)) {
        Log::Warning(std::string("RemoteSettings: ignored member ") + name + " outside its range");
        return;
    }
    // The field is written here alone, after every check, so a refused member cannot leave it half
    // changed.
    field = static_cast<T>(value);
}

constexpr double kNoLimit = std::numeric_limits<double>::max();

// A reward range read as a pair: both ends at least 0 and the minimum not above the maximum.
bool SaneRange(const IntPair& pair) {
    // 10 to 15 passes, and so does 0 to 0, which stands for no reward of that currency; 15 to 10
    // or a negative end fails.
    return pair.x >= 0 && pair.y >= 0 && pair.x <= pair.y;
}

// Puts a minimum and maximum back when the document left the minimum above the maximum.
void KeepOrdered(int32_t& min, int32_t& max, int32_t oldMin, int32_t oldMax, const char* minName,
                 const char* maxName) {
    if (min <= max) {
        return;
    }
    // Both ends go back even if the document set just one. With 10 to 20 in force, a document
    // holding only a minimum of 30 gives 30 to 20, and the result is 10 to 20 again.
    min = oldMin;
    max = oldMax;
    Log::Warning(std::string("RemoteSettings: ignored members ") + minName + " and " + maxName +
                 ": the minimum is above the maximum");
}

// Returns false only for a value of the wrong type. An absent range is no error and leaves `pair`
// unchanged; whether the numbers make sense is left to SaneRange.
bool ReadPair(const Json& json, const char* name, IntPair& pair) {
    auto it = json.find(name);
    if (it == json.end()) {
        return true;
    }
    if (!it->is_object()) {
        return false;
    }
    // Reading goes into a copy, so a good "x" followed by a bad "y" does not leave the caller's
    // pair half updated.
    IntPair read = pair;
    for (auto [key, field] : {std::pair{"x", &read.x}, std::pair{"y", &read.y}}) {
        auto m = it->find(key);
        // A missing end keeps the value the pair came in with.
        if (m == it->end()) {
            continue;
        }
        if (!m->is_number_integer() || !FitsInt32(*m)) {
            return false;
        }
        *field = static_cast<int32_t>(m->get<int64_t>());
    }
    pair = read;
    return true;
}

}  // namespace

DailyBonusReward::DailyBonusReward(IntPair coins, IntPair fragments)
    : coinsRange(coins), fragmentsRange(fragments) {}

// Takes the four numbers in the order of the default table's rows: both coin ends, then both
// fragment ends.
DailyBonusReward::DailyBonusReward(int32_t coinsMin, int32_t coinsMax, int32_t fragmentsMin,
                                   int32_t fragmentsMax)
    : coinsRange{coinsMin, coinsMax}, fragmentsRange{fragmentsMin, fragmentsMax} {}

RemoteConfigSettings::RemoteConfigSettings()
    : DailyBonusRewards(DefaultDailyBonusRewards()), GameInstructions(DefaultGameInstructions()) {}

std::string RemoteConfigSettings::GetInstructions(const GameType* gameType) const {
    // A missing game type gets the same text as an unknown one, so callers always receive
    // something to display.
    if (gameType == nullptr) {
        return std::string(kInstructionsNotFound);
    }
    return GetInstructions(gameType->assetName);
}

// Compares names exactly, including case, and the first entry wins if a document supplied a name
// twice. The placeholders are filled on each call, so the result follows the compendium names of
// that moment.
std::string RemoteConfigSettings::GetInstructions(std::string_view gameTypeName) const {
    for (const GameInstruction& instruction : GameInstructions) {
        if (instruction.gameTypeName == gameTypeName) {
            return instruction.GetInstructions();
        }
    }
    return std::string(kInstructionsNotFound);
}

// An ordered object keeps members in the order they are added, and
// RemoteConfigManager::ChangedValues reports them in that order. The key strings are also what a
// remote document has to use, so renaming one here without its counterpart in OverwriteFromJson
// would break the round trip.
nlohmann::ordered_json RemoteConfigSettings::ToJson() const {
    Json j = Json::object();
    j["PointsGameMinCoins"] = PointsGameMinCoins;
    j["PointsGameMaxCoins"] = PointsGameMaxCoins;
    j["PointsGameMinFragments"] = PointsGameMinFragments;
    j["PointsGameMaxFragments"] = PointsGameMaxFragments;
    j["TimedGameMinCoins"] = TimedGameMinCoins;
    j["TimedGameMaxCoins"] = TimedGameMaxCoins;
    j["TimedGameMinFragments"] = TimedGameMinFragments;
    j["TimedGameMaxFragments"] = TimedGameMaxFragments;
    j["TimeGameTimeLimitReductionAmount"] = TimeGameTimeLimitReductionAmount;
    j["SpeedGameMinCoins"] = SpeedGameMinCoins;
    j["SpeedGameMaxCoins"] = SpeedGameMaxCoins;
    j["SpeedGameMinFragments"] = SpeedGameMinFragments;
    j["SpeedGameMaxFragments"] = SpeedGameMaxFragments;
    j["DefaultDiscoveryTypeModifier"] = DefaultDiscoveryTypeModifier;
    j["SpeedGameDefaultDiscoveryTypeModifier"] = SpeedGameDefaultDiscoveryTypeModifier;
    j["NextExtraTreasureVideoDelay"] = NextExtraTreasureVideoDelay;
    j["CoinsRewardCountdown"] = CoinsRewardCountdown;
    j["InterstialDelaySeconds"] = InterstialDelaySeconds;
    j["TreasureChestHighFrequency"] = TreasureChestHighFrequency;
    j["TreasureChestMedFrequency"] = TreasureChestMedFrequency;
    j["TreasureChestLowFrequency"] = TreasureChestLowFrequency;
    j["WeeklyScoreUpdateFrequency"] = WeeklyScoreUpdateFrequency;
    j["LastTimePlayed"] = LastTimePlayed;
    j["MaxBonusLevel"] = MaxBonusLevel;
    j["BonusRewardHideTime"] = BonusRewardHideTime;
    Json rewards = Json::array();
    for (const DailyBonusReward& r : DailyBonusRewards) {
        Json entry = Json::object();
        entry["coinsRange"] = PairToJson(r.coinsRange);
        entry["fragmentsRange"] = PairToJson(r.fragmentsRange);
        rewards.push_back(std::move(entry));
    }
    j["DailyBonusRewards"] = std::move(rewards);
    Json instructions = Json::array();
    for (const GameInstruction& g : GameInstructions) {
        Json entry = Json::object();
        entry["gameTypeName"] = g.gameTypeName;
        // Writes the raw text with its placeholders. The finished text from GetInstructions would
        // fix the current names in place once it was read back.
        entry["instructionsTxt"] = g.instructionsTxt;
        instructions.push_back(std::move(entry));
    }
    j["GameInstructions"] = std::move(instructions);
    return j;
}

// Merges a document over the current values rather than over fresh defaults, so what it leaves out
// stays as it is. Unknown members are ignored. `maxBonusRewards` is the largest bonus table
// accepted.
void RemoteConfigSettings::OverwriteFromJson(const nlohmann::ordered_json& json,
                                             std::size_t maxBonusRewards) {
    if (!json.is_object()) {
        Log::Warning("RemoteSettings: the value is not an object; the settings stay as they are");
        return;
    }
    // The reads below write straight into the fields, so this copy is the one place the earlier
    // values can be restored from.
    const RemoteConfigSettings before = *this;
    // A minimum and its maximum are read independently, each only checked against zero. Their
    // order is left to KeepOrdered further down.
    ReadMember(json, "PointsGameMinCoins", PointsGameMinCoins, 0);
    ReadMember(json, "PointsGameMaxCoins", PointsGameMaxCoins, 0);
    ReadMember(json, "PointsGameMinFragments", PointsGameMinFragments, 0);
    ReadMember(json, "PointsGameMaxFragments", PointsGameMaxFragments, 0);
    ReadMember(json, "TimedGameMinCoins", TimedGameMinCoins, 0);
    ReadMember(json, "TimedGameMaxCoins", TimedGameMaxCoins, 0);
    ReadMember(json, "TimedGameMinFragments", TimedGameMinFragments, 0);
    ReadMember(json, "TimedGameMaxFragments", TimedGameMaxFragments, 0);
    // A percentage step: 100 % or more would wipe out or double a time limit in one game.
    ReadMember(json, "TimeGameTimeLimitReductionAmount", TimeGameTimeLimitReductionAmount, 0, 100,
               true);
    ReadMember(json, "SpeedGameMinCoins", SpeedGameMinCoins, 0);
    ReadMember(json, "SpeedGameMaxCoins", SpeedGameMaxCoins, 0);
    ReadMember(json, "SpeedGameMinFragments", SpeedGameMinFragments, 0);
    ReadMember(json, "SpeedGameMaxFragments", SpeedGameMaxFragments, 0);
    // Chances in percent of a currency reward.
    ReadMember(json, "DefaultDiscoveryTypeModifier", DefaultDiscoveryTypeModifier, 0, 100);
    ReadMember(json, "SpeedGameDefaultDiscoveryTypeModifier", SpeedGameDefaultDiscoveryTypeModifier,
               0, 100);
    // Zero is accepted for these three values; only negative numbers are refused.
    ReadMember(json, "NextExtraTreasureVideoDelay", NextExtraTreasureVideoDelay, 0);
    ReadMember(json, "CoinsRewardCountdown", CoinsRewardCountdown, 0);
    ReadMember(json, "InterstialDelaySeconds", InterstialDelaySeconds, 0);
    // These are fractions from 0 to 1 with both ends allowed, unlike the percentages above: a
    // quarter is written 0.25, and 25 would be refused.
    ReadMember(json, "TreasureChestHighFrequency", TreasureChestHighFrequency, 0, 1);
    ReadMember(json, "TreasureChestMedFrequency", TreasureChestMedFrequency, 0, 1);
    ReadMember(json, "TreasureChestLowFrequency", TreasureChestLowFrequency, 0, 1);
    // A refresh period of zero would ask the service every frame.
    ReadMember(json, "WeeklyScoreUpdateFrequency", WeeklyScoreUpdateFrequency, 0, kNoLimit);
    // The lower bound of ReadMember includes zero, so zero gets through it and has to be caught
    // separately. A negative number was already refused there and left the old value in place.
    if (WeeklyScoreUpdateFrequency <= 0) {
        WeeklyScoreUpdateFrequency = before.WeeklyScoreUpdateFrequency;
        Log::Warning("RemoteSettings: ignored member WeeklyScoreUpdateFrequency outside its range");
    }
    // No bounds are given, so any number that fits the field's type is taken, negative ones
    // included.
    ReadMember(json, "LastTimePlayed", LastTimePlayed);
    // The smallest level accepted is 1, so a document cannot set it to zero.
    ReadMember(json, "MaxBonusLevel", MaxBonusLevel, 1);
    ReadMember(json, "BonusRewardHideTime", BonusRewardHideTime, 0);
    // These checks have to follow all the reads. A document that moves a range from 10 to 20 up to
    // 30 to 40 passes through 30 to 20 on the way, and checking between the two reads would refuse
    // it.
    KeepOrdered(PointsGameMinCoins, PointsGameMaxCoins, before.PointsGameMinCoins,
                before.PointsGameMaxCoins, "PointsGameMinCoins", "PointsGameMaxCoins");
    KeepOrdered(PointsGameMinFragments, PointsGameMaxFragments, before.PointsGameMinFragments,
                before.PointsGameMaxFragments, "PointsGameMinFragments", "PointsGameMaxFragments");
    KeepOrdered(TimedGameMinCoins, TimedGameMaxCoins, before.TimedGameMinCoins,
                before.TimedGameMaxCoins, "TimedGameMinCoins", "TimedGameMaxCoins");
    KeepOrdered(TimedGameMinFragments, TimedGameMaxFragments, before.TimedGameMinFragments,
                before.TimedGameMaxFragments, "TimedGameMinFragments", "TimedGameMaxFragments");
    KeepOrdered(SpeedGameMinCoins, SpeedGameMaxCoins, before.SpeedGameMinCoins,
                before.SpeedGameMaxCoins, "SpeedGameMinCoins", "SpeedGameMaxCoins");
    KeepOrdered(SpeedGameMinFragments, SpeedGameMaxFragments, before.SpeedGameMinFragments,
                before.SpeedGameMaxFragments, "SpeedGameMinFragments", "SpeedGameMaxFragments");

    // The new table is built aside and replaces the old one only if every entry is good, since
    // dropping single entries would shift the later ones to other positions.
    if (auto it = json.find("DailyBonusRewards"); it != json.end()) {
        std::vector<DailyBonusReward> rewards;
        bool ok = it->is_array();
        // `ok` is part of the loop condition, so reading stops at the first bad entry. That entry
        // is still appended below, but the whole list is then discarded.
        for (size_t i = 0; ok && i < it->size(); ++i) {
            const Json& entry = (*it)[i];
            // A range the entry leaves out keeps the value a new DailyBonusReward starts with, not
            // the one at the same position in the current table.
            DailyBonusReward reward;
            ok = entry.is_object() && ReadPair(entry, "coinsRange", reward.coinsRange) &&
                 ReadPair(entry, "fragmentsRange", reward.fragmentsRange);
            rewards.push_back(reward);
        }
        // Wrong types and bad values get separate warnings. One entry over the limit, or a single
        // reversed range, refuses the whole table. An empty array passes both tests and leaves no
        // bonus rewards at all.
        if (!ok) {
            Log::Warning("RemoteSettings: ignored member DailyBonusRewards of the wrong type");
        } else if (rewards.size() > maxBonusRewards ||
                   !std::all_of(rewards.begin(), rewards.end(), [](const DailyBonusReward& r) {
                       return SaneRange(r.coinsRange) && SaneRange(r.fragmentsRange);
                   })) {
            Log::Warning("RemoteSettings: ignored member DailyBonusRewards outside its range");
        } else {
            DailyBonusRewards = std::move(rewards);
        }
    }
    // Follows the same all-or-nothing rule as the bonus table, with types as the only check.
    if (auto it = json.find("GameInstructions"); it != json.end()) {
        std::vector<GameInstruction> instructions;
        bool ok = it->is_array();
        for (size_t i = 0; ok && i < it->size(); ++i) {
            const Json& entry = (*it)[i];
            GameInstruction instruction;
            auto name = entry.is_object() ? entry.find("gameTypeName") : entry.end();
            auto text = entry.is_object() ? entry.find("instructionsTxt") : entry.end();
            // The order of the tests matters: an iterator is dereferenced only after the entry is
            // known to be an object and the member is known to be present.
            ok = entry.is_object() && (name == entry.end() || name->is_string()) &&
                 (text == entry.end() || text->is_string());
            if (ok) {
                // A missing name or text becomes an empty string instead of making the list
                // invalid.
                instruction.gameTypeName = name == entry.end() ? "" : name->get<std::string>();
                instruction.instructionsTxt = text == entry.end() ? "" : text->get<std::string>();
            }
            instructions.push_back(std::move(instruction));
        }
        if (ok) {
            // The list is replaced, not merged by name. A document that supplies only "Standard"
            // leaves the other game types without an entry, and GetInstructions then answers with
            // the not-found text for them.
            GameInstructions = std::move(instructions);
        } else {
            Log::Warning("RemoteSettings: ignored member GameInstructions of the wrong type");
        }
    }
}
