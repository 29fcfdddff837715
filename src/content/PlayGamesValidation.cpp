// Checks of the Play Games configuration: identifiers, achievements and leaderboards.

#include <algorithm>
#include <array>
#include <map>

#include "content/ContentValidation.h"
#include "platform/engine/RecordReader.h"

namespace {

// Checks the Play Games configuration in one pass over its constants. The prefix of a constant's
// name decides whether it is held to the achievement rules or the leaderboard rules, each with its
// own list of allowed fields. Two maps remember where each name and identifier was first used, and
// a running sum collects the achievement points. The limit on that sum can be tested only after
// the last constant.
constexpr std::array<std::string_view, 2> kKinds = {"standard", "incremental"};
constexpr std::array<std::string_view, 2> kFormats = {"Numeric", "Time"};
constexpr std::array<std::string_view, 2> kOrderings = {"LargerIsBetter", "SmallerIsBetter"};
// Used for names that start with achievement_; the leaderboard list below lacks the steps, points
// and description, so those are rejected there.
constexpr std::array<std::string_view, 8> kAchievementFields = {
    "name", "id", "title", "description", "kind", "totalSteps", "points", "hidden"};
constexpr std::array<std::string_view, 5> kLeaderboardFields = {"name", "id", "title", "format",
                                                                "ordering"};
// Limits of the service: steps of an incremental achievement, points per achievement and in all.
constexpr int kMinSteps = 2;
constexpr int kMaxSteps = 10000;
// Applies to one achievement, while the next limit applies to their sum: five achievements of 200
// points already use up the 1000.
constexpr int kMaxPoints = 200;
constexpr int kMaxTotalPoints = 1000;
constexpr size_t kIdLength = 18;

// The length must be exactly 18, and the characters are compared as plain ASCII ranges, so the
// result does not depend on the locale.
bool IsIdentifierText(const std::string& id) {
    return id.size() == kIdLength && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_';
           });
}

// The name must go on after the prefix, with lower-case letters and '_' alone.
// "achievement_first_win" passes; "achievement_" is too short and "achievement_win2" fails on its
// digit.
bool IsConstantName(const std::string& name, const std::string& prefix) {
    return name.size() > prefix.size() && name.rfind(prefix, 0) == 0 &&
           std::all_of(name.begin(), name.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || c == '_'; });
}

void ReadNonEmpty(RecordReader& r, std::string_view field) {
    // The second test keeps an absent field from being reported as empty as well.
    if (r.ReadString(field).empty() && r.Has(field)) {
        r.Fail(field, "must not be empty");
    }
}

}  // namespace

bool ValidatePlayGamesConfig() {
    RecordReader r = RecordReader::Load("GPGSIds");
    if (r.Json() == nullptr) {
        return false;
    }
    constexpr std::array<std::string_view, 1> kFields = {"constants"};
    r.RejectUnknownFields(kFields);
    auto constants = r.ReadObjects("constants");
    std::map<std::string, std::string> names, ids;
    int totalPoints = 0;
    for (auto& constant : constants) {
        std::string name = constant.ReadString("name");
        std::string id = constant.ReadString("id");
        if (constant.Has("id") && !IsIdentifierText(id)) {
            constant.Fail("id", "must be 18 letters, digits, '-' or '_'");
        }
        // A failed emplace leaves the first entry in place, so each later repeat names the
        // constant that came first. The lookup in the message therefore finds an existing key and
        // adds nothing.
        if (!names.emplace(name, constant.Path()).second) {
            constant.Fail("name", "is also the name of " + names[name]);
        }
        if (!ids.emplace(id, constant.Path()).second) {
            constant.Fail("id", "is also the identifier of " + ids[id]);
        }
        ReadNonEmpty(constant, "title");
        if (IsConstantName(name, "achievement_")) {
            constant.RejectUnknownFields(kAchievementFields);
            ReadNonEmpty(constant, "description");
            int kind = constant.ReadEnumIndex("kind", kKinds);
            // Index 1 of kKinds is "incremental", so reordering that array would turn the rule
            // around. A standard achievement must leave 'totalSteps' out altogether.
            if (kind == 1) {
                int steps = constant.ReadInt("totalSteps");
                if (constant.Has("totalSteps") && (steps < kMinSteps || steps > kMaxSteps)) {
                    constant.Fail("totalSteps", "must be from 2 to 10000");
                }
            } else if (constant.Has("totalSteps")) {
                constant.Fail("totalSteps", "is only for incremental achievements");
            }
            int points = constant.ReadInt("points");
            // 15 passes, 12 fails with a remainder of 2, and 205 is too high. The test for
            // negatives is needed on its own, since -5 % 5 is 0.
            if (constant.Has("points") && (points < 0 || points > kMaxPoints || points % 5 != 0)) {
                constant.Fail("points", "must be a multiple of 5 from 0 to 200");
            }
            // Adds the points even if they were just rejected, so the total can bring a further
            // error.
            totalPoints += points;
            constant.ReadBool("hidden", false);
        } else if (IsConstantName(name, "leaderboard_")) {
            constant.RejectUnknownFields(kLeaderboardFields);
            constant.ReadEnumIndex("format", kFormats);
            constant.ReadEnumIndex("ordering", kOrderings);
        } else if (constant.Has("name")) {
            constant.Fail("name",
                          "must be achievement_ or leaderboard_ followed by lower-case "
                          "words joined by '_'");
        }
    }
    // A total of exactly 1000 passes; 1005 is the next possible sum of valid points and fails.
    if (totalPoints > kMaxTotalPoints) {
        r.Fail("constants", "give " + std::to_string(totalPoints) +
                                " achievement points, more than the 1000 allowed");
    }
    return r.Ok();
}
