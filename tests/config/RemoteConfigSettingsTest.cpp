// The tunable settings: every built-in default, the instructions of each mode, the JSON form.
#include "config/RemoteConfigSettings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <variant>
#include <vector>

#include "collection/Compendium.h"
#include "core/GameType.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace {

using Json = nlohmann::ordered_json;

// Pins down the tunable settings: built-in values, JSON member order, instruction texts and the
// rules for overwriting from JSON. Expected values sit in tables that the tests walk, while ToJson
// serves as a full snapshot to show that refused input left nothing behind. Overwriting works
// member by member: a bad member logs a warning and keeps its value, and good ones beside it still
// apply. Instruction texts pass through placeholder replacement, which takes its names from the
// scene's Compendium when a test creates one.
struct DefaultCase {
    const char* field;
    std::variant<int32_t, float> value;
};

// The remote JSON carries the fields in this order, so the table doubles as the order check.
const std::vector<DefaultCase> kDefaults = {
    {"PointsGameMinCoins", 75},
    {"PointsGameMaxCoins", 150},
    {"PointsGameMinFragments", 8},
    {"PointsGameMaxFragments", 18},
    {"TimedGameMinCoins", 75},
    {"TimedGameMaxCoins", 150},
    {"TimedGameMinFragments", 8},
    {"TimedGameMaxFragments", 18},
    {"TimeGameTimeLimitReductionAmount", 5.0f},
    {"SpeedGameMinCoins", 75},
    {"SpeedGameMaxCoins", 150},
    {"SpeedGameMinFragments", 8},
    {"SpeedGameMaxFragments", 18},
    {"DefaultDiscoveryTypeModifier", 85},
    {"SpeedGameDefaultDiscoveryTypeModifier", 95},
    {"NextExtraTreasureVideoDelay", 1.0f},
    {"CoinsRewardCountdown", 3},
    {"InterstialDelaySeconds", 60.0f},
    {"TreasureChestHighFrequency", 1.0f},
    {"TreasureChestMedFrequency", 0.6f},
    {"TreasureChestLowFrequency", 0.25f},
    {"WeeklyScoreUpdateFrequency", 30.0f},
    {"LastTimePlayed", 0.0f},
    {"MaxBonusLevel", 14},
    {"BonusRewardHideTime", 10.0f},
};

// Walks the JSON object and the table side by side, so a field that is added, dropped or moved
// must be changed in kDefaults at the same position.
TEST(RemoteConfigSettingsTest, EveryScalarHasItsDefaultInFieldOrder) {
    RemoteConfigSettings settings;
    Json json = settings.ToJson();
    // The 2 are the list members DailyBonusRewards and GameInstructions, which follow the 25
    // scalars, 27 in all. It is an ASSERT because the iterator below would run past the end of a
    // shorter object.
    ASSERT_EQ(json.size(), kDefaults.size() + 2);
    auto member = json.begin();
    for (const DefaultCase& c : kDefaults) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(member.key(), c.field);
        // The type held by the variant also fixes the JSON number kind: 5.0f must be written as a
        // float and 3 as an integer, so the table needs the f suffix on float fields.
        if (std::holds_alternative<int32_t>(c.value)) {
            ASSERT_TRUE(member->is_number_integer());
            EXPECT_EQ(member->get<int32_t>(), std::get<int32_t>(c.value));
        } else {
            ASSERT_TRUE(member->is_number_float());
            EXPECT_FLOAT_EQ(member->get<float>(), std::get<float>(c.value));
        }
        ++member;
    }
    EXPECT_EQ(member.key(), "DailyBonusRewards");
    EXPECT_EQ((++member).key(), "GameInstructions");
}

// The table test sees only JSON, so this one ties keys back to struct members. The chosen members
// have values that differ from each other (75, 95, 0.6, 60), which would expose a key wired to the
// wrong one of them.
TEST(RemoteConfigSettingsTest, FieldsMatchTheirJsonForm) {
    RemoteConfigSettings s;
    Json j = s.ToJson();
    EXPECT_EQ(j["PointsGameMinCoins"], s.PointsGameMinCoins);
    EXPECT_EQ(j["SpeedGameDefaultDiscoveryTypeModifier"], s.SpeedGameDefaultDiscoveryTypeModifier);
    EXPECT_FLOAT_EQ(j["TreasureChestMedFrequency"].get<float>(), s.TreasureChestMedFrequency);
    EXPECT_FLOAT_EQ(j["InterstialDelaySeconds"].get<float>(), s.InterstialDelaySeconds);
}

// Each row reads minimum coins, maximum coins, minimum fragments, maximum fragments. Rows with 0,
// 0 in one pair give only the other kind of reward, and from the ninth level on both are given.
TEST(RemoteConfigSettingsTest, DailyBonusTableHasItsFourteenDefaultLevels) {
    const std::vector<DailyBonusReward> expected = {
        {0, 0, 1, 1},     {10, 15, 0, 0},   {0, 0, 2, 2},       {15, 25, 0, 0},     {0, 0, 3, 5},
        {30, 50, 0, 0},   {0, 0, 5, 7},     {50, 70, 0, 0},     {30, 40, 6, 8},     {70, 90, 7, 9},
        {80, 100, 8, 10}, {90, 110, 9, 11}, {100, 120, 10, 12}, {110, 140, 11, 14},
    };
    RemoteConfigSettings s;
    EXPECT_EQ(s.DailyBonusRewards, expected);
    // Index 13 is level 14. Its row {110, 140, 11, 14} becomes two x/y objects, with x the minimum
    // and y the maximum. Comparing the dumped text also fixes the member names and their order.
    Json level14 = s.ToJson()["DailyBonusRewards"][13];
    EXPECT_EQ(level14.dump(),
              R"({"coinsRange":{"x":110,"y":140},"fragmentsRange":{"x":11,"y":14}})");
}

TEST(RemoteConfigSettingsTest, InstructionEntriesComeInTheirOrder) {
    RemoteConfigSettings s;
    std::vector<std::string> names;
    for (const GameInstruction& g : s.GameInstructions) {
        names.push_back(g.gameTypeName);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"CubeBuilder", "Giant", "MatchIt", "PictureSearch",
                                               "Standard", "LimitedTime", "SpeedCube"}));
}

// Holds plain pointers, so the text must outlive the tests. The entries use literals or the
// buffers of namespace-level constants, which are never modified.
struct InstructionCase {
    const char* mode;
    const char* text;
};

// This is the finished text, with the collection names already filled in as "artifact" and
// "artifacts". It must be defined before kGiantText, which copies it during start-up.
const std::string kStandardText =
    "Select pairs of matching cubes until there are none left.\n\n"
    "Earn extra points by matching multiple pairs in quick succession.\n\n"
    "There is no time limit as such, however you earn more points the faster you complete the "
    "game and when you make multiple matches in quick succession, but be careful as incorrect "
    "matches will deduct points.\n\n"
    "Also, as your collection of artifacts increases, you will earn extra bonus points when "
    "removing cubes if you have the corresponding artifact in your collection. The more of each "
    "artifact collected, the greater the bonuses.";

// The giant mode repeats the standard text in full and adds one paragraph, so a change to the
// standard wording is expected in both modes.
const std::string kGiantText =
    kStandardText +
    "\n\nThis is the same as the standard game, just with a greater number of cubes to clear.";

// Must stay below the two strings above: it takes their c_str() pointers, and objects in one
// source file are initialised from top to bottom.
const InstructionCase kInstructions[] = {
    {"CubeBuilder",
     "The idea of this game is different from the other games in that you start off with just a "
     "few cubes and more are added as time goes by.\n\n"
     "The rate that cubes are added increases as time passes and the game is over when the block "
     "is fully rebuilt.\n\n"
     "Your ultimate goal in this game is to keep the block from being completed for as long as "
     "possible and in doing so earn as many points as you can.\n\n"
     "As in the standard game extra points are awarded for matching pairs in quick succession and "
     "points are deducted for incorrect matches."},
    {"Giant", kGiantText.c_str()},
    {"MatchIt",
     "With this version of the game you have to find and select two cubes that have the same "
     "design as shown at the left of the screen.\n\n"
     "You have a limited time to find them and if you run out of time you will lose 10% of your "
     "current score, and you will be presented with another design to find.\n\n"
     "You can use the PASS button at the top of the screen to skip any that you are struggling to "
     "find without losing any score, but you only have 5 passes.\n\n"
     "Other than the above, the scoring system is the same as the standard game."},
    {"PictureSearch",
     "This is a memory version of the standard game, in which all the designs are hidden and are "
     "only revealed when you click on the cubes.\n\n"
     "If you select two cubes that match they are removed as usual, otherwise the pictures are "
     "hidden again.\n\n"
     "As in the standard game extra points are awarded for matching pairs in quick succession and "
     "points are deducted for incorrect matches, with bonus points awarded for removing cubes "
     "with matching artifacts from your artifact collection."},
    {"Standard", kStandardText.c_str()},
    {"LimitedTime",
     "Select pairs of matching cubes until there are none left, within a time limit.\n\n"
     "Initially you have a 15 minute time limit in which to finish the cube. If playing in fixed "
     "rotation mode, the initial time limit is 30 minutes.\n\n"
     "The time limit decreases by 5% every time you successfully complete a game, or it "
     "increases by 5% if you fail to complete the game in time.\n\n"
     "If the time runs out before you have removed all the cubes the game is lost."},
    {"SpeedCube",
     "A fast paced limited time game with a smaller 3x3 cube block and a 30 second time limit."
     "\n\nHow quickly can you clear the cubes? Quick thinking and fast reactions will be required "
     "to top the leaderboard."},
};

class InstructionsText : public ::testing::TestWithParam<InstructionCase> {};

// Only assetName is set, because that is the key matched against gameTypeName. No Compendium is
// created here, and the expected wording is "artifact".
TEST_P(InstructionsText, FillsInTheCollectionNames) {
    GameType type;
    type.assetName = GetParam().mode;
    EXPECT_EQ(RemoteConfigSettings().GetInstructions(&type), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Modes, InstructionsText, ::testing::ValuesIn(kInstructions),
                         [](const auto& info) { return std::string(info.param.mode); });

// An unknown mode and a null type give the same fixed sentence, so the lookup returns text in both
// cases and a null pointer is a permitted argument.
TEST(RemoteConfigSettingsTest, UnknownOrMissingModeHasNoInstructions) {
    RemoteConfigSettings s;
    GameType type;
    type.assetName = "standard";  // the match is exact, case included
    EXPECT_EQ(s.GetInstructions(&type), "Instructions Text File Not Found.");
    EXPECT_EQ(s.GetInstructions(nullptr), "Instructions Text File Not Found.");
}

TEST(RemoteConfigSettingsTest, EveryPlaceholderIsReplacedInOrder) {
    // The last piece puts a literal s after {collectable}, which must survive as "artifacts". The
    // closing brace is what keeps {collectable} and {collectables} apart.
    GameInstruction g{"X", "{collectables}|{collectable}|{fragments}|{fragment}|{collectable}s"};
    EXPECT_EQ(g.GetInstructions(),
              "artifacts|artifact|artifact fragments|artifact fragment|artifacts");
}

// Only two singular names are set, and four forms come out: the names are lower-cased and the
// plurals gain an s, so "Gem Shard" gives both "gem shards" and "gem shard".
TEST(RemoteConfigSettingsTest, TheNamesAreTheScenesCompendiumSettings) {
    Compendium& compendium = GameObject::Create("Compendium").AddComponent<Compendium>();
    compendium.collectableName = "Gem";
    compendium.fragmentsNameFull = "Gem Shard";
    GameInstruction g{"X", "{collectables}|{collectable}|{fragments}|{fragment}"};
    EXPECT_EQ(g.GetInstructions(), "gems|gem|gem shards|gem shard");
}

// One document mixes good, missing and mistyped members to show that they are judged separately.
TEST(RemoteConfigSettingsTest, OverwriteKeepsMissingFieldsAndSkipsWrongTypes) {
    ScopedLogCapture log;
    RemoteConfigSettings s;
    s.OverwriteFromJson(Json::parse(R"({
        "PointsGameMinCoins": 90,
        "TreasureChestLowFrequency": 0.5,
        "TimeGameTimeLimitReductionAmount": 7,
        "MaxBonusLevel": "fourteen",
        "DailyBonusRewards": [{"coinsRange": {"x": 1, "y": 2}}],
        "GameInstructions": [{"gameTypeName": "Standard", "instructionsTxt": "Play {collectable}."}]
    })"));
    EXPECT_EQ(s.PointsGameMinCoins, 90);
    EXPECT_FLOAT_EQ(s.TreasureChestLowFrequency, 0.5f);
    // The JSON has the integer 7, and a float field accepts it. The reverse does not hold: 75.5
    // for an integer field is refused in a later test.
    EXPECT_FLOAT_EQ(s.TimeGameTimeLimitReductionAmount, 7.0f);
    // The string "fourteen" is the wrong type, so the default stays and the single warning checked
    // below names this member.
    EXPECT_EQ(s.MaxBonusLevel, 14);
    EXPECT_EQ(s.PointsGameMaxCoins, 150);
    // A list replaces the old one instead of merging with it: fourteen levels become one. The
    // absent fragmentsRange reads as 0, 0.
    EXPECT_EQ(s.DailyBonusRewards, (std::vector<DailyBonusReward>{{1, 2, 0, 0}}));
    EXPECT_EQ(s.GetInstructions("Standard"), "Play artifact.");
    // The new instruction list holds only Standard, so Giant is no longer found even though it was
    // a default entry.
    EXPECT_EQ(s.GetInstructions("Giant"), "Instructions Text File Not Found.");
    EXPECT_EQ(log->Messages(LogLevel::Warning),
              (std::vector<std::string>{"RemoteSettings: ignored member MaxBonusLevel of the "
                                        "wrong type"}));
}

// Covers numbers of the right general kind that don't fit the field, along with strings and null.
// Three thousand million is past the int32_t limit of 2147483647, 1e300 is past the largest float,
// and 75.5 is not rounded to an integer.
TEST(RemoteConfigSettingsTest, ValuesOutsideTheirFieldsAreRefused) {
    const char* bad[] = {
        R"({"PointsGameMinCoins": 3000000000})",
        R"({"PointsGameMinCoins": -3000000000})",
        R"({"PointsGameMinCoins": 75.5})",
        R"({"BonusRewardHideTime": 1e300})",
        R"({"BonusRewardHideTime": "10"})",
        R"({"PointsGameMinCoins": null})",
        R"({"DailyBonusRewards": [{"coinsRange": {"x": 1e20}}]})",
    };
    for (const char* text : bad) {
        ScopedLogCapture log;
        RemoteConfigSettings s;
        // The whole object is compared, not just the named member, so a half-applied list would
        // show too. The last case needs this, as its bad number sits inside a nested range.
        const Json before = s.ToJson();
        s.OverwriteFromJson(Json::parse(text));
        EXPECT_EQ(s.ToJson(), before) << text;
        EXPECT_EQ(log->Messages(LogLevel::Warning).size(), 1u) << text;
    }
}

// These values fit their types but break a rule of meaning: negative amounts or delays, chances
// outside 0 to 1, a minimum above its maximum, or a percentage out of bounds. A lone
// TimedGameMinCoins of 200 fails because it is compared with the maximum already in force, 150.
TEST(RemoteConfigSettingsTest, ValuesOutsideASaneRangeKeepTheirValuesWithOneWarning) {
    const char* bad[] = {
        R"({"PointsGameMinFragments": -1})",
        R"({"TimedGameMinCoins": 200})",
        R"({"SpeedGameMinCoins": 10, "SpeedGameMaxCoins": 5})",
        R"({"TreasureChestHighFrequency": 1.5})",
        R"({"TreasureChestMedFrequency": -0.1})",
        R"({"TimeGameTimeLimitReductionAmount": 100})",
        R"({"InterstialDelaySeconds": -1})",
        R"({"NextExtraTreasureVideoDelay": -0.5})",
        R"({"BonusRewardHideTime": -3})",
        R"({"MaxBonusLevel": 0})",
        R"({"WeeklyScoreUpdateFrequency": 0})",
        R"({"DefaultDiscoveryTypeModifier": 101})",
        R"({"DailyBonusRewards": [{"coinsRange": {"x": 5, "y": 2}}]})",
        R"({"DailyBonusRewards": [{"fragmentsRange": {"x": -1, "y": 2}}]})",
        R"({"DailyBonusRewards": [{}, {}, {}]})",
    };
    for (const char* text : bad) {
        ScopedLogCapture log;
        RemoteConfigSettings s;
        const Json before = s.ToJson();
        // The second argument bounds the daily bonus list: with 2, three entries are refused here,
        // while two are taken in the next test.
        s.OverwriteFromJson(Json::parse(text), 2);
        EXPECT_EQ(s.ToJson(), before) << text;
        // Exactly one warning applies even to the SpeedGame case, where both members of the pair
        // are present (10 and 5) and both keep their old values.
        EXPECT_EQ(log->Messages(LogLevel::Warning).size(), 1u) << text;
    }
}

// The counterpart of the refusals above, showing which limits are inclusive: chances may be 0 or
// 1, a delay may be 0, and MaxBonusLevel may be 1. The time reduction accepts 99.5 but not 100.
TEST(RemoteConfigSettingsTest, TheEdgesOfEveryRangeAreTaken) {
    ScopedLogCapture log;
    RemoteConfigSettings s;
    s.OverwriteFromJson(Json::parse(R"({"TreasureChestHighFrequency": 0,
        "TreasureChestLowFrequency": 1, "InterstialDelaySeconds": 0, "PointsGameMinCoins": 150,
        "TimeGameTimeLimitReductionAmount": 99.5, "MaxBonusLevel": 1,
        "DailyBonusRewards": [{"coinsRange": {"x": 0, "y": 0}}, {}]})"),
                        2);
    EXPECT_FLOAT_EQ(s.TreasureChestHighFrequency, 0);
    EXPECT_FLOAT_EQ(s.TreasureChestLowFrequency, 1);
    EXPECT_FLOAT_EQ(s.InterstialDelaySeconds, 0);
    // A minimum equal to its maximum is allowed: 150 against the default 150.
    EXPECT_EQ(s.PointsGameMinCoins, 150);
    EXPECT_FLOAT_EQ(s.TimeGameTimeLimitReductionAmount, 99.5f);
    EXPECT_EQ(s.MaxBonusLevel, 1);
    // The second entry is an empty object and still counts, so missing ranges are not an error.
    EXPECT_EQ(s.DailyBonusRewards.size(), 2u);
    EXPECT_TRUE(log->Messages(LogLevel::Warning).empty());
}

// Three warnings come from two documents: one for each malformed list in the first, and one for
// the second, which is an array where an object is needed.
TEST(RemoteConfigSettingsTest, MalformedListsAndNonObjectsChangeNothing) {
    ScopedLogCapture log;
    RemoteConfigSettings s;
    const Json before = s.ToJson();
    s.OverwriteFromJson(Json::parse(R"({"DailyBonusRewards": [{"coinsRange": [1, 2]}],
                                        "GameInstructions": [{"gameTypeName": 3}]})"));
    s.OverwriteFromJson(Json::parse("[1, 2]"));
    EXPECT_EQ(s.ToJson(), before);
    EXPECT_EQ(log->Messages(LogLevel::Warning).size(), 3u);
}

// Shortens the bonus list to 13 on purpose. The copy starts with 14, so the two match only if
// reading replaces the list completely.
TEST(RemoteConfigSettingsTest, ItsOwnJsonReadsBackUnchanged) {
    RemoteConfigSettings changed;
    changed.SpeedGameMaxCoins = 400;
    changed.DailyBonusRewards.pop_back();
    changed.GameInstructions[0].instructionsTxt = "New";
    RemoteConfigSettings copy;
    copy.OverwriteFromJson(changed.ToJson());
    EXPECT_EQ(copy.ToJson(), changed.ToJson());
}

}  // namespace
