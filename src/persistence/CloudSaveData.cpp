// Building the saved-game record from the live state, and its JSON and byte forms.

#include "persistence/CloudSaveData.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "collection/Bank.h"
#include "collection/CollectedItemJson.h"
#include "collection/Compendium.h"
#include "collection/DailyBonusManager.h"
#include "core/Game.h"
#include "core/GameType.h"
#include "persistence/PackedDate.h"
#include "persistence/PreferenceKeys.h"
#include "platform/engine/Log.h"

namespace {

using Json = nlohmann::ordered_json;

// Puts a mode's shape flags back however the listing of its variants ends.
class ShapeFlagsRestorer {
public:
    // Shares ownership, so the mode still exists when the destructor writes its flags back. With a
    // null mode both ends do nothing.
    explicit ShapeFlagsRestorer(std::shared_ptr<GameType> type) : _type(std::move(type)) {
        if (_type) {
            _isSphere = _type->isSphere;
            _isFixed = _type->isFixed;
        }
    }
    ~ShapeFlagsRestorer() {
        if (_type) {
            _type->isSphere = _isSphere;
            _type->isFixed = _isFixed;
        }
    }
    // A copy would write the flags back a second time, at its own end of life.
    ShapeFlagsRestorer(const ShapeFlagsRestorer&) = delete;
    ShapeFlagsRestorer& operator=(const ShapeFlagsRestorer&) = delete;

private:
    std::shared_ptr<GameType> _type;
    bool _isSphere = false;
    bool _isFixed = false;
};

// A 32-bit member: absent keeps `out`, a number out of range saturates, another type fails.
bool ReadInt32(const Json& object, const char* name, int32_t low, int32_t& out) {
    auto found = object.find(name);
    if (found == object.end()) {
        return true;
    }
    // Tested first because is_number_integer is true for unsigned values too, and one above the
    // int64 range would wrap when read as signed. 3000000000 becomes 2147483647 here. `low` is not
    // applied on this path: the callers pass 0, and no unsigned value is below that.
    if (found->is_number_unsigned()) {
        out = static_cast<int32_t>(
            std::min<uint64_t>(found->get<uint64_t>(), std::numeric_limits<int32_t>::max()));
        return true;
    }
    // Fractions fail as well: 5.0 is parsed as a floating-point number, not an integer.
    if (!found->is_number_integer()) {
        return false;
    }
    // In parsed text only numbers written with a minus sign get this far, so with a `low` of 0, -5
    // becomes 0.
    out = static_cast<int32_t>(
        std::clamp<int64_t>(found->get<int64_t>(), low, std::numeric_limits<int32_t>::max()));
    return true;
}

// An absent member counts as read and leaves `out` as it was. Unlike ReadInt32, a number too large
// for the type fails instead of saturating.
bool ReadInt64(const Json& object, const char* name, int64_t& out) {
    auto found = object.find(name);
    if (found == object.end()) {
        return true;
    }
    if (found->is_number_unsigned() &&
        found->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
        return false;
    }
    if (!found->is_number_integer()) {
        return false;
    }
    out = found->get<int64_t>();
    return true;
}

// An absent member leaves `out` as it was, but an explicit null is not a string and fails.
bool ReadText(const Json& object, const char* name, std::string& out) {
    auto found = object.find(name);
    if (found == object.end()) {
        return true;
    }
    if (!found->is_string()) {
        return false;
    }
    out = found->get<std::string>();
    return true;
}

// The two texts may be absent and then stay empty. The value is in effect required: when absent it
// keeps its 0, which fails the check for 1 to 2147483647.
std::optional<CloudSaveData::TimeLimitSaveInfo> ReadTimeLimit(const Json& element) {
    CloudSaveData::TimeLimitSaveInfo info;
    if (!element.is_object() || !ReadText(element, "leaderboardID", info.leaderboardID) ||
        !ReadText(element, "gameTypeName", info.gameTypeName) ||
        !ReadInt64(element, "currentValue", info.currentValue) || info.currentValue <= 0 ||
        info.currentValue > std::numeric_limits<int32_t>::max()) {
        // A limit of zero or less would end every game of that variant at once, and the
        // preferences hold limits as 32-bit values.
        return std::nullopt;
    }
    return info;
}

}  // namespace

CloudSaveData CloudSaveData::GetGameDataForSaving() {
    const auto& game = Game::current();
    // The loop below overwrites the shape flags of the modes it lists, and the running game's mode
    // may be one of them. The guard has to exist before that loop; it puts the flags back on
    // return or on an exception.
    ShapeFlagsRestorer restorer(game ? game->gameType : nullptr);
    CloudSaveData record = Empty();
    record.coinsCount = Bank::coinsAmount();
    record.fragmentsCount = Bank::fragmentsAmount();
    record.collectionList = Compendium::StoredList();
    record.timeSaved = PackedDate::Pack(DateTime::UtcNow());
    record.bonusLevel = DailyBonusManager::bonusLevel();
    // Each pair is sphere, then fixed. Two variable-timed modes give eight entries, four in a row
    // for each mode.
    static constexpr std::pair<bool, bool> kVariants[] = {
        {false, false}, {false, true}, {true, true}, {true, false}};
    for (const auto& type : GameType::GetVariableTimedGameTypes()) {
        for (const auto& [sphere, fixed] : kVariants) {
            // Both flags must be set before the entry is built, because the id and the limit are
            // asked of the mode while it has this shape.
            type->isSphere = sphere;
            type->isFixed = fixed;
            record.timeLimits.push_back(
                {type->leaderboardID(), type->assetName, type->GetTimeLimitValue()});
        }
    }
    return record;
}

std::string CloudSaveData::ToJsonText() const {
    Json limits = Json::array();
    for (const auto& info : timeLimits) {
        Json element;
        element["leaderboardID"] = info.leaderboardID;
        element["gameTypeName"] = info.gameTypeName;
        element["currentValue"] = info.currentValue;
        limits.push_back(std::move(element));
    }
    // An ordered_json object keeps its members in the order of insertion, so the order of these
    // assignments is the order in the text.
    Json record;
    record["coinsCount"] = coinsCount;
    record["fragmentsCount"] = fragmentsCount;
    record["collectionList"] = CollectedItemJson::ToJson(collectionList);
    record["timeLimits"] = std::move(limits);
    record["timeSaved"] = timeSaved;
    record["bonusLevel"] = bonusLevel;
    // An indent of -1 puts everything on one line. The replace handler writes U+FFFD for invalid
    // UTF-8, where the default handler would throw.
    return record.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<CloudSaveData> CloudSaveData::FromJsonText(std::string_view text) {
    // With exceptions turned off, a syntax error yields a discarded value, which has to be checked
    // for before any member is looked up.
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Warning("DBug: CloudSaveData: the saved game is not a JSON object");
        return std::nullopt;
    }
    CloudSaveData record = Empty();
    // One member of the wrong type is skipped (it keeps its empty-record value) rather than
    // costing the whole record. Totals and the bonus level are never negative.
    auto skipped = [](const char* member) {
        Log::Warning(std::string("DBug: CloudSaveData: skipped the member ") + member +
                     " of the wrong type");
    };
    if (!ReadInt32(json, "coinsCount", 0, record.coinsCount)) {
        skipped("coinsCount");
    }
    if (!ReadInt32(json, "fragmentsCount", 0, record.fragmentsCount)) {
        skipped("fragmentsCount");
    }
    if (!ReadInt64(json, "timeSaved", record.timeSaved)) {
        skipped("timeSaved");
    }
    if (!ReadInt32(json, "bonusLevel", 0, record.bonusLevel)) {
        skipped("bonusLevel");
    }
    // A missing or null list simply leaves the collection empty; the warning is for a list that is
    // there but cannot be read.
    if (auto list = json.find("collectionList"); list != json.end() && !list->is_null()) {
        if (auto items = CollectedItemJson::FromJson(*list, "CloudSaveData")) {
            record.collectionList = std::move(*items);
        } else {
            skipped("collectionList");
        }
    }
    if (auto limits = json.find("timeLimits"); limits != json.end() && !limits->is_null()) {
        if (!limits->is_array()) {
            skipped("timeLimits");
            // The limits are the last member read, so returning here loses nothing else. A member
            // added later has to be read above this block.
            return record;
        }
        size_t position = 0;
        for (const auto& element : *limits) {
            if (auto info = ReadTimeLimit(element)) {
                record.timeLimits.push_back(std::move(*info));
            } else {
                Log::Warning("DBug: CloudSaveData: skipped unreadable time limit " +
                             std::to_string(position));
            }
            // Skipped elements count too, so a warning names the element's index in the stored
            // array, starting at 0.
            ++position;
        }
    }
    return record;
}

// JSON uses no angle brackets in its own structure, so FromBytes can restore that structure by the
// reverse swap. {"coinsCount":5} is stored as <"coinsCount":5>.
std::vector<uint8_t> CloudSaveData::ToBytes() const {
    std::string text = ToJsonText();
    std::replace(text.begin(), text.end(), '{', '<');
    std::replace(text.begin(), text.end(), '}', '>');
    return {text.begin(), text.end()};
}

// Bytes that hold ordinary JSON are read as well, since the swap leaves braces alone. Empty input
// is not JSON and gives nothing.
std::optional<CloudSaveData> CloudSaveData::FromBytes(std::span<const uint8_t> bytes) {
    std::string text(bytes.begin(), bytes.end());
    std::replace(text.begin(), text.end(), '<', '{');
    std::replace(text.begin(), text.end(), '>', '}');
    return FromJsonText(text);
}
