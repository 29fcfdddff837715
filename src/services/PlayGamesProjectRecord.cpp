/*
 * Turns the constants of the game's identifier record into a project of leaderboards and
 * achievements. The prefix of an entry's name decides which list it joins, and an entry with
 * neither prefix is skipped. Both lists keep the record's order.
 */
#include "services/PlayGamesProjectRecord.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/engine/RecordReader.h"
#include "services/GPGManager.h"

namespace Brisko::GPG {

playgames::PlayGamesProject LoadPlayGamesProject() {
    playgames::PlayGamesProject project;
    RecordReader record = RecordReader::Load(std::string(GPGManager::kConstantsRecord));
    // Without a readable record the caller gets an empty project rather than an error.
    if (record.Json() == nullptr) {
        return project;
    }
    for (RecordReader& constant : record.ReadObjects("constants")) {
        std::string name = constant.ReadString("name");
        std::string id = constant.ReadString("id");
        std::string title = constant.ReadString("title", name);
        if (name.starts_with("leaderboard_")) {
            project.leaderboards.push_back(
                {id, title,
                 constant.ReadString("ordering", "LargerIsBetter") == "SmallerIsBetter"});
        } else if (name.starts_with("achievement_")) {
            bool incremental = constant.ReadString("kind", "standard") == "incremental";
            // A standard achievement gets 0 steps whatever the record says. Negative points become
            // 0 before the cast, which would otherwise wrap them to a huge number: -1 as uint64_t
            // is 2^64 - 1.
            project.achievements.push_back(
                {id, title, constant.ReadString("description", ""), incremental,
                 incremental ? constant.ReadInt("totalSteps", 0) : 0,
                 constant.ReadBool("hidden", false),
                 static_cast<uint64_t>(std::max<int64_t>(0, constant.ReadInt("points", 0)))});
        }
    }
    return project;
}

}  // namespace Brisko::GPG
