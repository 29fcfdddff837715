// Checks of the mode records and of the block templates.

#include <array>
#include <map>
#include <set>

#include "content/ContentValidation.h"
#include "content/ValidationSupport.h"
#include "platform/engine/RecordReader.h"
#include "platform/engine/Resources.h"

namespace {

// Checks the mode records in two stages and the block templates by their object tree.
// ValidateGameTypeRecord looks at one record alone: its fields, their ranges and the rules between
// fields, such as the timer a game class demands. ValidateGameTypeAssets runs it for each mode and
// then compares leaderboard identifiers across the modes and with those the Play Games
// configuration declares. ValidateGameBlockTemplate first collects the object names of a template,
// then checks that its components refer to those names.
constexpr std::array<std::string_view, 7> kModeNames = {
    "Standard", "Giant", "LimitedTime", "SpeedCube", "MatchIt", "PictureSearch", "CubeBuilder"};
constexpr std::array<std::string_view, 3> kTimerTypes = {"None", "Variable", "Fixed"};
constexpr std::array<std::string_view, 3> kChestFrequencies = {"high", "medium", "low"};
// The order matters: the record check takes the first two as needed by every mode and the last two
// as needed only with spheres.
constexpr std::array<std::string_view, 4> kLeaderboardFields = {
    "cubeLeaderboardID", "fixedCubeLeaderboardID", "sphereLeaderboardID",
    "fixedSphereLeaderboardID"};
// Fields outside this list are rejected, so a new field of a mode record has to be added here as
// well as read below.
constexpr std::array<std::string_view, 21> kGameTypeFields = {"gameClassName",
                                                              "cubeLeaderboardID",
                                                              "fixedCubeLeaderboardID",
                                                              "sphereLeaderboardID",
                                                              "fixedSphereLeaderboardID",
                                                              "blockSize",
                                                              "assembleDuration",
                                                              "origin",
                                                              "zoomNear",
                                                              "zoomFar",
                                                              "blockScale",
                                                              "gameBlockPrefab",
                                                              "treasureChestFrequency",
                                                              "_timerType",
                                                              "_defaultTimeLimit",
                                                              "showMinutes",
                                                              "showMilliseconds",
                                                              "allowSphereShape",
                                                              "sphereRadius",
                                                              "isSphere",
                                                              "isFixed"};

// The game classes a mode may name, with the timer type their modes run.
const std::map<std::string, std::string_view>& GameClasses() {
    // The timer names must match entries of kTimerTypes letter for letter, since the two are
    // compared as text. A new class also needs adding to the error message in
    // ValidateGameTypeRecord.
    static const std::map<std::string, std::string_view> classes = {
        {"PointsGame", "None"}, {"TimedGame", "Variable"}, {"SpeedCube", "Fixed"},
        {"MatchIt", "None"},    {"CubeBuilder", "None"},   {"PictureSearch", "None"}};
    return classes;
}

// The caller reads the value first and passes it in. An absent field is skipped here, so it gets
// no range error on top of whatever the read reported.
void RequirePositive(RecordReader& r, std::string_view field, float value) {
    if (r.Has(field) && value <= 0) {
        r.Fail(field, "must be above 0");
    }
}

}  // namespace

bool ValidateGameTypeRecord(const std::string& name) {
    RecordReader r = RecordReader::Load(name);
    if (r.Json() == nullptr) {
        return false;
    }
    r.RejectUnknownFields(kGameTypeFields);
    std::string className = r.ReadString("gameClassName");
    // Stays at end() for an unknown class; the timer rule further down tests for that before it
    // uses the entry.
    auto gameClass = GameClasses().find(className);
    if (r.Has("gameClassName") && gameClass == GameClasses().end()) {
        r.Fail("gameClassName",
               "must be one of CubeBuilder, MatchIt, PictureSearch, PointsGame, "
               "SpeedCube, TimedGame");
    }
    std::array<std::string, 4> leaderboards;
    for (size_t i = 0; i < kLeaderboardFields.size(); ++i) {
        leaderboards[i] = r.ReadString(kLeaderboardFields[i]);
    }
    int blockSize = r.ReadInt("blockSize", 6);
    if (blockSize < 2) {
        r.Fail("blockSize", "must be at least 2");
    }
    if (r.ReadFloat("assembleDuration", 2) < 0) {
        r.Fail("assembleDuration", "must not be negative");
    }
    r.ReadVector3("origin", Vector3(0, 0, 0));
    float zoomNear = r.ReadFloat("zoomNear", 3);
    float zoomFar = r.ReadFloat("zoomFar", 8);
    if (zoomNear <= 0) {
        r.Fail("zoomNear", "must be above 0");
    }
    // Both values may come from defaults, so setting one alone can fail: a 'zoomNear' of 9 without
    // 'zoomFar' is compared with 8 and rejected.
    if (zoomFar <= zoomNear) {
        r.Fail("zoomFar", "must be greater than 'zoomNear'");
    }
    RequirePositive(r, "blockScale", r.ReadFloat("blockScale", 1));
    std::string blockTemplate = r.ReadString("gameBlockPrefab", "");
    // An empty or absent template name is allowed; a name that is given must lead to an existing
    // record.
    if (!blockTemplate.empty()) {
        content::CheckRecordExists(r, "gameBlockPrefab", blockTemplate);
    }
    r.ReadEnumIndex("treasureChestFrequency", kChestFrequencies, 0);
    int timer = r.ReadEnumIndex("_timerType", kTimerTypes, 0);
    // An absent '_timerType' reads as index 0, "None". That suits PointsGame, but a TimedGame
    // record has to say "Variable" and a SpeedCube record "Fixed". An unknown class has no timer
    // to compare with and has been reported already.
    if (gameClass != GameClasses().end() &&
        kTimerTypes[static_cast<size_t>(timer)] != gameClass->second) {
        r.Fail("_timerType",
               "must be " + std::string(gameClass->second) + " for the class " + className);
    }
    if (r.ReadInt64("_defaultTimeLimit", 900000) <= 0) {
        r.Fail("_defaultTimeLimit", "must be above 0");
    }
    r.ReadBool("showMinutes", true);
    r.ReadBool("showMilliseconds", true);
    bool sphere = r.ReadBool("allowSphereShape", true);
    RequirePositive(r, "sphereRadius", r.ReadFloat("sphereRadius", 4));
    r.ReadBool("isSphere", false);
    r.ReadBool("isFixed", false);
    // Every shape the mode offers needs its leaderboard, which also keys its stored records.
    for (size_t i = 0; i < kLeaderboardFields.size(); ++i) {
        // Indexes 0 and 1 are the cube leaderboards, 2 and 3 the sphere ones. 'allowSphereShape'
        // defaults to true, so a mode may leave the sphere identifiers empty only by setting it to
        // false.
        bool needed = i < 2 || sphere;
        if (needed && r.Has(kLeaderboardFields[i]) && leaderboards[i].empty()) {
            r.Fail(kLeaderboardFields[i], i < 2 ? "must not be empty"
                                                : "must not be empty when 'allowSphereShape' is "
                                                  "true");
        }
    }
    return r.Ok();
}

bool ValidateGameTypeAssets() {
    bool ok = true;
    // The leaderboard identifiers that the Play Games configuration declares.
    std::set<std::string> known;
    // Without the configuration the set stays empty, and each non-empty identifier below is then
    // reported as unknown.
    if (const auto* ids = Resources::Load("GPGSIds"); ids != nullptr) {
        RecordReader config("GPGSIds", ids);
        for (auto& constant : config.ReadObjects("constants")) {
            // The prefix is tested at position 0, so achievement identifiers do not enter the set
            // and cannot pass as leaderboards.
            if (constant.ReadString("name", "").rfind("leaderboard_", 0) == 0) {
                known.insert(constant.ReadString("id", ""));
            }
        }
    }
    // Maps each identifier to the mode record that used it first, so that the error can name that
    // record.
    std::map<std::string, std::string> owners;
    for (auto mode : kModeNames) {
        std::string name = "Game Type Assets/" + std::string(mode);
        // A record that fails on its own is left out of the comparison, so its identifiers do not
        // count as taken when later modes are checked.
        if (!ValidateGameTypeRecord(name)) {
            ok = false;
            continue;
        }
        RecordReader r = RecordReader::Load(name);
        for (auto field : kLeaderboardFields) {
            std::string id = r.ReadString(field);
            // The record check has already decided whether this leaderboard may be empty. Several
            // modes may leave theirs empty, so empty identifiers must not be compared as
            // duplicates.
            if (id.empty()) {
                continue;
            }
            if (!known.contains(id)) {
                // An unknown identifier is not entered in `owners`, so it gets this one error even
                // when several fields use it. Two fields of the same mode that share a known
                // identifier are reported too, because the first of them already owns it.
                r.Fail(field, "is not a leaderboard of 'GPGSIds' ('" + id + "')");
            } else if (auto [it, added] = owners.emplace(id, name); !added) {
                r.Fail(field, "is also a leaderboard of '" + it->second + "'");
            }
        }
        ok = r.Ok() && ok;
    }
    return ok;
}

bool ValidateGameBlockTemplate(const std::string& name) {
    RecordReader root = RecordReader::Load(name);
    if (root.Json() == nullptr) {
        return false;
    }
    content::ObjectTree tree;
    // Must run before the reference checks below, which search the names gathered here.
    tree.Read(root);
    // Either component will do, and both must name their 'cubesHolder'. The plain GameBlock is
    // taken first if a template has the two.
    auto block = content::Component(root, "GameBlock");
    if (!block) {
        block = content::Component(root, "PictureSearchGameBlock");
    }
    if (!block) {
        root.Fail("components", "needs a GameBlock or a PictureSearchGameBlock");
    } else {
        content::CheckObjectReference(*block, "cubesHolder", tree);
    }
    auto rotation = content::Component(root, "BlockRotation");
    if (!rotation) {
        root.Fail("components", "needs a BlockRotation");
    } else {
        content::CheckObjectReference(*rotation, "yaw", tree);
        content::CheckObjectReference(*rotation, "pitch", tree);
        RequirePositive(*rotation, "rotateSpeed", rotation->ReadFloat("rotateSpeed", 5));
    }
    return root.Ok();
}
