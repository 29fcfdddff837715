// A bad record is reported with its name and the path of the bad field, never a crash.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "content/ContentValidation.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace {

namespace fs = std::filesystem;

// A resource root of its own in a temporary folder, holding only the files a case writes.
class TemporaryRoot {
public:
    // mkdtemp writes the folder's unique name over the six X's in place, so it needs a writable
    // buffer of its own and not the string's constant text. When it fails, the path stays empty.
    TemporaryRoot() {
        std::string pattern = (fs::temp_directory_path() / "lustrane-content-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        // The vector is filled from the string's characters alone, and mkdtemp expects a
        // terminated C string.
        buffer.push_back('\0');
        if (mkdtemp(buffer.data()) != nullptr) {
            _path = buffer.data();
        }
    }
    ~TemporaryRoot() {
        // The overload taking an error code does not report a failed removal by throwing, which
        // from a destructor would end the program.
        std::error_code error;
        fs::remove_all(_path, error);
    }
    // A copy would share the folder, and the first of the two to be destroyed would delete it
    // under the other.
    TemporaryRoot(const TemporaryRoot&) = delete;
    TemporaryRoot& operator=(const TemporaryRoot&) = delete;

    void Write(const std::string& relative, const std::string& text) const {
        fs::path path = _path / relative;
        // A case gives paths such as "resources/Reward Assets/Level 01.json", whose folders do not
        // exist yet in a fresh root.
        fs::create_directories(path.parent_path());
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before a validator looks for it.
        std::ofstream(path) << text;
    }
    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

// The path is relative to the temporary root, not to its "resources" folder: records go below
// "resources", while icons and audio lie beside it.
struct File {
    std::string relative, text;
};

// One faulty set of files, the check to run on it and the message it has to log.
struct MalformedCase {
    const char* name;
    std::vector<File> files;
    // Takes no arguments so that all cases look alike; a validator that needs a record name is
    // wrapped in a function or lambda.
    std::function<bool()> validate;
    // The complete text of the message. "<root>" stands for the temporary folder, whose name is
    // known only once the test runs.
    std::string error;
};

class MalformedRecordTest : public ::testing::TestWithParam<MalformedCase> {};

// Writes the case's files into a new root, points the resources at it, runs the check and looks
// for the expected message among the logged errors. The files and the root have to be in place
// before the check runs.
TEST_P(MalformedRecordTest, NamesTheFileAndTheField) {
    const auto& c = GetParam();
    // Declared before the log capture and therefore destroyed after it, which keeps the folder in
    // place for the whole test.
    TemporaryRoot root;
    for (const auto& file : c.files) {
        root.Write(file.relative, file.text);
    }
    Resources::SetRoots({root.Path()});
    ScopedLogCapture log;
    // The validator has to return false as well as log; a message alone is not enough.
    EXPECT_FALSE(c.validate());
    std::string error = c.error;
    // Used by the NotJson case, whose message ends with the file's full path. The 6 is the length
    // of "<root>", and messages without the marker stay as they are.
    if (auto at = error.find("<root>"); at != std::string::npos) {
        error.replace(at, 6, root.Path().string());
    }
    auto errors = log->Messages(LogLevel::Error);
    // The text must match exactly but may stand anywhere among the errors, so a case still passes
    // when its fault causes further messages. On failure the first logged error is printed beside
    // the wanted one.
    EXPECT_NE(std::find(errors.begin(), errors.end(), error), errors.end())
        << "wanted: " << error << "\nfirst: " << (errors.empty() ? "(none)" : errors.front());
}

// The required fields of a valid mode, without the braces around them. A case adds the braces and
// its own bad field, as in "{" + kMode + R"(, "blockSize": "six"})", so that no required field is
// missing and the added one is what gets reported.
const std::string kMode =
    R"("gameClassName": "PointsGame", "cubeLeaderboardID": "a", "fixedCubeLeaderboardID": "b",
       "sphereLeaderboardID": "c", "fixedSphereLeaderboardID": "d")";

bool ValidateStandard() {
    return ValidateGameTypeRecord("Game Type Assets/Standard");
}

// Values are chosen so that the message can be derived from the files. With a single family the
// valid positions run from 0 to 0, so index 4 is refused; levels 1 and 3 leave out 2, which is
// reported on the record of level 3. Icons and clips that must exist contain just "x", as these
// cases depend on the file being present and not on its content. Names must be unique and free of
// spaces, because the lambda makes them test names.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedRecordTest,
    ::testing::Values(
        MalformedCase{"TextForBlockSize",
                      {{"resources/Game Type Assets/Standard.json",
                        "{" + kMode + R"(, "blockSize": "six"})"}},
                      ValidateStandard,
                      "Resource 'Game Type Assets/Standard': field 'blockSize' must be an "
                      "integer"},
        MalformedCase{"NoGameClass",
                      {{"resources/Game Type Assets/Standard.json", R"({"blockSize": 6})"}},
                      ValidateStandard,
                      "Resource 'Game Type Assets/Standard': field 'gameClassName' is missing"},
        MalformedCase{"TimerOfAnotherClass",
                      {{"resources/Game Type Assets/Standard.json",
                        R"({"gameClassName": "TimedGame", "cubeLeaderboardID": "a",
                            "fixedCubeLeaderboardID": "b", "sphereLeaderboardID": "c",
                            "fixedSphereLeaderboardID": "d"})"}},
                      ValidateStandard,
                      "Resource 'Game Type Assets/Standard': field '_timerType' must be Variable "
                      "for the class TimedGame"},
        MalformedCase{"ZoomRangeBackwards",
                      {{"resources/Game Type Assets/Standard.json",
                        "{" + kMode + R"(, "zoomNear": 9, "zoomFar": 4})"}},
                      ValidateStandard,
                      "Resource 'Game Type Assets/Standard': field 'zoomFar' must be greater than "
                      "'zoomNear'"},
        MalformedCase{"SphereWithoutLeaderboard",
                      {{"resources/Game Type Assets/Standard.json",
                        R"({"gameClassName": "PointsGame", "cubeLeaderboardID": "a",
                            "fixedCubeLeaderboardID": "b", "sphereLeaderboardID": "",
                            "fixedSphereLeaderboardID": ""})"}},
                      ValidateStandard,
                      "Resource 'Game Type Assets/Standard': field 'sphereLeaderboardID' must not "
                      "be empty when 'allowSphereShape' is true"},
        MalformedCase{"NotJson",
                      {{"resources/Game Type Assets/Standard.json", "{\"blockSize\": }"}},
                      ValidateStandard,
                      "Resource 'Game Type Assets/Standard' is not valid JSON: "
                      "<root>/resources/Game Type Assets/Standard.json"},
        MalformedCase{"MissingRecord",
                      {},
                      ValidateStandard,
                      "Resource 'Game Type Assets/Standard' not found"},
        MalformedCase{"UnknownQuality",
                      {{"resources/CubesCollection.json",
                        R"({"families": [{"displayName": "Moon", "quality": "Shiny",
                            "compendiumIcon": "icon.png",
                            "members": [{"name": "a"}, {"name": "b"}, {"name": "c"}]}]})"},
                       {"icon.png", "x"}},
                      ValidateCatalogue,
                      "Resource 'CubesCollection': field 'families[0].quality' must be one of "
                      "Common, Rare, Epic, Legendary, Mythic, Celestial"},
        MalformedCase{"UnlockRuleOutOfRange",
                      {{"resources/CubesCollection.json",
                        R"({"families": [{"displayName": "Moon", "compendiumIcon": "icon.png",
                            "_unlockRequirement": {"class": "CollectedFamilyUnlockRequirement",
                                                   "requiredFamilyIndex": 4, "requiredAmount": 1},
                            "members": [{"name": "a"}, {"name": "b"}, {"name": "c"}]}]})"},
                       {"icon.png", "x"}},
                      ValidateCatalogue,
                      "Resource 'CubesCollection': field "
                      "'families[0]._unlockRequirement.requiredFamilyIndex' must be the position "
                      "of another family, from 0 to 0"},
        MalformedCase{"MissingIcon",
                      {{"resources/CubesCollection.json",
                        R"({"families": [{"displayName": "Moon", "compendiumIcon": "none.png",
                            "members": [{"name": "a"}, {"name": "b"}, {"name": "c"}]}]})"}},
                      ValidateCatalogue,
                      "Resource 'CubesCollection': field 'families[0].compendiumIcon' names a "
                      "missing file 'none.png'"},
        MalformedCase{"ClipWithoutFile",
                      {{"resources/Sound Settings.json",
                        R"({"musicSourceTemplate": {"clip": "Tune"}, "sfxSourceTemplate": {},
                            "clips": ["Hover"], "defaultUIButtonClip": "Tune"})"},
                       {"audio/Tune.wav", "x"}},
                      ValidateSoundSettings,
                      "Resource 'Sound Settings': field 'clips[0]' names a clip without a file "
                      "('audio/Hover.wav')"},
        MalformedCase{"BonusLevelGap",
                      {{"resources/Reward Assets/Level 01.json",
                        R"({"bonusLevel": 1, "coinsRange": [0, 0], "fragmentsRange": [1, 1],
                            "rewardIcon": "icon.png"})"},
                       {"resources/Reward Assets/Level 03.json",
                        R"({"bonusLevel": 3, "coinsRange": [0, 0], "fragmentsRange": [2, 2],
                            "rewardIcon": "icon.png"})"},
                       {"icon.png", "x"}},
                      ValidateRewardAssets,
                      "Resource 'Reward Assets/Level 03': field 'bonusLevel' leaves level 2 "
                      "without a record"},
        MalformedCase{"ReversedRange",
                      {{"resources/Reward Assets/Level 01.json",
                        R"({"bonusLevel": 1, "coinsRange": [15, 10], "fragmentsRange": [0, 0],
                            "rewardIcon": "icon.png"})"},
                       {"icon.png", "x"}},
                      [] { return ValidateBonusReward("Reward Assets/Level 01"); },
                      "Resource 'Reward Assets/Level 01': field 'coinsRange' must be [minimum, "
                      "maximum] with 0 <= minimum <= maximum"},
        MalformedCase{"ShortIdentifier",
                      {{"resources/GPGSIds.json",
                        R"({"constants": [{"name": "leaderboard_speed_cube", "id": "Cgk",
                            "title": "Speed Cube", "format": "Time",
                            "ordering": "SmallerIsBetter"}]})"}},
                      ValidatePlayGamesConfig,
                      "Resource 'GPGSIds': field 'constants[0].id' must be 18 letters, digits, "
                      "'-' or '_'"},
        MalformedCase{"StepsOnAStandardAchievement",
                      {{"resources/GPGSIds.json",
                        R"({"constants": [{"name": "achievement_good_score",
                            "id": "CgkI8vLu2qQLEAIQAQ", "title": "Good Score",
                            "description": "d", "kind": "standard", "totalSteps": 5,
                            "points": 10}]})"}},
                      ValidatePlayGamesConfig,
                      "Resource 'GPGSIds': field 'constants[0].totalSteps' is only for "
                      "incremental achievements"},
        MalformedCase{"HolderNotInTheTemplate",
                      {{"resources/GameBlockPrefab.json",
                        R"({"name": "GameBlock", "components": {
                              "GameBlock": {"cubesHolder": "Holder"},
                              "BlockRotation": {"yaw": "Yaw", "pitch": "Pitch"}},
                            "children": [{"name": "Yaw"}, {"name": "Pitch"}]})"}},
                      [] { return ValidateGameBlockTemplate("GameBlockPrefab"); },
                      "Resource 'GameBlockPrefab': field 'components.GameBlock.cubesHolder' names "
                      "no object of the template ('Holder')"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
