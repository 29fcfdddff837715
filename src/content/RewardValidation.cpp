// Checks of the daily bonus records.

#include <array>
#include <map>

#include "content/ContentValidation.h"
#include "content/ValidationSupport.h"
#include "platform/engine/Log.h"
#include "platform/engine/RecordReader.h"
#include "platform/engine/Resources.h"

namespace {

// Checks each daily bonus record alone, then the levels of all of them together.
// ValidateRewardAssets enters the valid records in a map sorted by level, which exposes duplicates
// on entry and gaps in a walk from level 1 up.
constexpr std::array<std::string_view, 4> kRewardFields = {"bonusLevel", "coinsRange",
                                                           "fragmentsRange", "rewardIcon"};

void ReadAmountRange(RecordReader& r, std::string_view field) {
    auto range = r.ReadInts(field, 2);
    // The size is tested first because both entries are read after it. [0, 0] and [2, 5] pass; [5,
    // 2] and [-1, 3] fail. A maximum below 0 needs no test of its own, as it would lie below a
    // valid minimum.
    if (range.size() == 2 && (range[0] < 0 || range[0] > range[1])) {
        r.Fail(field, "must be [minimum, maximum] with 0 <= minimum <= maximum");
    }
}

}  // namespace

bool ValidateBonusReward(const std::string& name) {
    RecordReader r = RecordReader::Load(name);
    if (r.Json() == nullptr) {
        return false;
    }
    r.RejectUnknownFields(kRewardFields);
    if (r.ReadInt("bonusLevel") < 1 && r.Has("bonusLevel")) {
        r.Fail("bonusLevel", "must be at least 1");
    }
    ReadAmountRange(r, "coinsRange");
    ReadAmountRange(r, "fragmentsRange");
    content::ReadFile(r, "rewardIcon");
    return r.Ok();
}

bool ValidateRewardAssets() {
    auto records = Resources::LoadAll("Reward Assets");
    if (records.empty()) {
        Log::Error("Resource folder 'Reward Assets' holds no records");
        return false;
    }
    bool ok = true;
    std::map<int, std::string> levels;
    for (const auto& [name, record] : records) {
        // An invalid record does not enter the map, so its level can show up below as a gap.
        if (!ValidateBonusReward(name)) {
            ok = false;
            continue;
        }
        RecordReader r(name, record);
        int level = r.ReadInt("bonusLevel");
        // The first record keeps the level; the duplicate is reported and does not disturb the
        // walk below.
        if (auto [it, added] = levels.emplace(level, name); !added) {
            r.Fail("bonusLevel", "is also the level of '" + it->second + "'");
        }
        ok = r.Ok() && ok;
    }
    // The bonus climbs one level a day, so a missing level would stop it there.
    int expected = 1;
    for (const auto& [level, name] : levels) {
        // With levels 1, 2 and 4, `expected` is 3 when 4 comes up, and the error goes to the
        // record of level 4. The walk stops there, since each later level would differ too.
        if (level != expected) {
            RecordReader r(name, Resources::Load(name));
            r.Fail("bonusLevel", "leaves level " + std::to_string(expected) + " without a record");
            ok = false;
            break;
        }
        ++expected;
    }
    return ok;
}
