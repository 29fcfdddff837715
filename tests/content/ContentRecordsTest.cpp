// The shipped records: each loads and passes its check, and holds the values decided for it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "content/ContentValidation.h"
#include "platform/engine/Log.h"
#include "platform/engine/RecordReader.h"
#include "platform/engine/Resources.h"

namespace {

namespace fs = std::filesystem;

// Indexes the Play Games constants by name, so that a mode's expected leaderboard can be written
// as a readable name and turned into its id here. If a name came twice, the later id would win,
// because the assignment overwrites.
std::map<std::string, std::string> PlayGamesIds() {
    std::map<std::string, std::string> ids;
    RecordReader config = RecordReader::Load("GPGSIds");
    for (auto& constant : config.ReadObjects("constants")) {
        ids[constant.ReadString("name")] = constant.ReadString("id");
    }
    return ids;
}

TEST(ContentRecordsTest, EveryRecordInEveryRootLoads) {
    // Has to exist before the first load: the last check of the test reads the errors logged in
    // the meantime.
    ScopedLogCapture log;
    int count = 0;
    // Both roots are walked on disk instead of being listed, so a newly added record is covered
    // without touching this test.
    for (const auto& root :
         {fs::path(BuildSettings::kSourceAssetDir), fs::path(BuildSettings::kGeneratedAssetDir)}) {
        fs::path resources = root / "resources";
        // Asserted, not expected, because the directory iterator below throws when the folder does
        // not exist.
        ASSERT_TRUE(fs::is_directory(resources)) << resources;
        for (const auto& entry : fs::recursive_directory_iterator(resources)) {
            if (entry.path().extension() != ".json") {
                continue;
            }
            // A record's name is its path below "resources" without the extension:
            // "resources/Reward Assets/Level 01.json" is loaded as "Reward Assets/Level 01".
            std::string name = fs::relative(entry.path(), resources).replace_extension().string();
            EXPECT_NE(Resources::Load(name), nullptr) << name;
            ++count;
        }
    }
    // Without this, two empty folders would pass, as the loops would have had nothing to check.
    EXPECT_GT(count, 0);
    // Fails the test for an error logged during a load even when that load still returned a
    // record.
    EXPECT_TRUE(log->Messages(LogLevel::Error).empty());
}

TEST(ContentRecordsTest, AllContentPassesItsChecksWithoutAMessage) {
    ScopedLogCapture log;
    EXPECT_TRUE(ValidateAllContent());
    // Stricter than the error check above: an entry of whatever level fails here. The call to
    // front() is evaluated only when the expectation fails, so it is not reached with an empty
    // log.
    EXPECT_TRUE(log->Entries().empty()) << log->Entries().front().message;
}

// The values one mode record must yield once absent fields have taken their defaults. The name
// serves both as the record's file name and as the suffix of the test's name.
struct ModeCase {
    const char* name;
    const char* gameClass;
    int blockSize;
    const char* timer;
    int64_t timeLimit;
    bool showMinutes;
    const char* chest;
    // Also decides whether the zoom check has to consider the sphere's radius beside the cube's.
    bool sphere;
    // Needs exactly four entries, in the order of the field names in the test, which reads them by
    // index. An empty entry means that the record must hold an empty id.
    std::vector<std::string> leaderboards;  // cube, fixed cube, sphere, fixed sphere
};

class ModeRecordTest : public ::testing::TestWithParam<ModeCase> {};

// Reads the record with a fallback for most fields, so a record may leave a field out when the
// expected value equals that fallback. A Standard record without "blockSize" reads as 6 and
// passes, whereas a Giant one without it fails against 8.
TEST_P(ModeRecordTest, HoldsTheDecidedValues) {
    const auto& c = GetParam();
    auto ids = PlayGamesIds();
    RecordReader r = RecordReader::Load(std::string("Game Type Assets/") + c.name);
    EXPECT_EQ(r.ReadString("gameClassName"), c.gameClass);
    EXPECT_EQ(r.ReadInt("blockSize", 6), c.blockSize);
    EXPECT_EQ(r.ReadString("_timerType", "None"), c.timer);
    EXPECT_EQ(r.ReadInt64("_defaultTimeLimit", 900000), c.timeLimit);
    EXPECT_EQ(r.ReadBool("showMinutes", true), c.showMinutes);
    EXPECT_TRUE(r.ReadBool("showMilliseconds", true));
    EXPECT_EQ(r.ReadString("treasureChestFrequency", "high"), c.chest);
    EXPECT_EQ(r.ReadBool("allowSphereShape", true), c.sphere);
    EXPECT_FLOAT_EQ(r.ReadFloat("assembleDuration", 2), 2.0f);
    EXPECT_FLOAT_EQ(r.ReadFloat("sphereRadius", 4), 4.0f);
    // Same order as ModeCase::leaderboards; moving an entry in one list means moving it in the
    // other.
    const char* fields[] = {"cubeLeaderboardID", "fixedCubeLeaderboardID", "sphereLeaderboardID",
                            "fixedSphereLeaderboardID"};
    for (size_t i = 0; i < 4; ++i) {
        // "giant_game" looks up "leaderboard_giant_game", while Giant's third entry, being empty,
        // expects an empty id. A name that is not among the constants makes at() throw, which
        // fails the test instead of quietly comparing with an empty id.
        std::string expected =
            c.leaderboards[i].empty() ? "" : ids.at("leaderboard_" + c.leaderboards[i]);
        EXPECT_EQ(r.ReadString(fields[i]), expected) << fields[i];
    }
    // The block fits the view at the middle zoom with a margin: its bounding sphere spans
    // about three quarters of the shorter side of a 60 degree view (tan 30° = 0.577), so the
    // nearer corners, enlarged by the perspective, stay on screen.
    float middle = (r.ReadFloat("zoomNear") + r.ReadFloat("zoomFar")) / 2;
    // Half the space diagonal of a cube is √3 / 2 = 0.866 times its side, so a block of 6 has a
    // bounding radius of about 5.2 and a block of 3 about 2.6.
    float cubeRadius = 0.866f * static_cast<float>(c.blockSize);
    // The sphere reaches half a cube beyond its radius of 4, to 4.5. The larger shape decides: for
    // a block of 6 that is still the cube, with 5.2.
    float radius = c.sphere ? std::max(cubeRadius, 4.0f + 0.5f) : cubeRadius;
    // A ratio of 1.3 means the block fills 1 / 1.3, about 77 percent, of the half view. With a
    // block of 6 the middle zoom may lie between roughly 10.6 and 12.8.
    EXPECT_NEAR(middle * 0.577f / radius, 1.3f, 0.12f);
    // Comes last so that it covers the reads above it.
    EXPECT_TRUE(r.Ok());
}

// The lambda uses the mode's name as the test's name, so names must be unique and made of letters,
// digits and underscores, as GoogleTest demands. Modes that do not allow the sphere leave the last
// two leaderboards empty. The name "limited_time_sphere" lacks the "game" of its neighbours; the
// constants list further down spells it the same way, and the two must agree.
INSTANTIATE_TEST_SUITE_P(
    Modes, ModeRecordTest,
    ::testing::Values(ModeCase{"Standard",
                               "PointsGame",
                               6,
                               "None",
                               900000,
                               true,
                               "high",
                               true,
                               {"standard_game", "standard_game_fixed_rotation",
                                "standard_game_sphere", "standard_game_sphere_fixed_rotation"}},
                      ModeCase{"Giant",
                               "PointsGame",
                               8,
                               "None",
                               900000,
                               true,
                               "high",
                               false,
                               {"giant_game", "giant_game_fixed_rotation", "", ""}},
                      ModeCase{"LimitedTime",
                               "TimedGame",
                               6,
                               "Variable",
                               900000,
                               true,
                               "medium",
                               true,
                               {"limited_time_game", "limited_time_game_fixed_rotation",
                                "limited_time_sphere", "limited_time_game_sphere_fixed_rotation"}},
                      ModeCase{"SpeedCube",
                               "SpeedCube",
                               3,
                               "Fixed",
                               30000,
                               false,
                               "low",
                               false,
                               {"speed_cube", "speed_cube_fixed_rotation", "", ""}},
                      ModeCase{"MatchIt",
                               "MatchIt",
                               6,
                               "None",
                               900000,
                               true,
                               "medium",
                               true,
                               {"match_it", "match_it_fixed_rotation", "match_it_sphere",
                                "match_it_sphere_fixed_rotation"}},
                      ModeCase{"PictureSearch",
                               "PictureSearch",
                               6,
                               "None",
                               900000,
                               true,
                               "medium",
                               true,
                               {"picture_search", "picture_search_fixed_rotation",
                                "picture_search_sphere", "picture_search_sphere_fixed_rotation"}},
                      ModeCase{"CubeBuilder",
                               "CubeBuilder",
                               6,
                               "None",
                               900000,
                               true,
                               "medium",
                               false,
                               {"cube_builder", "cube_builder_fixed_rotation", "", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

// Goes through the whole folder instead of the modes listed above, so a new mode record that names
// a template of its own fails here until it is allowed.
TEST(ContentRecordsTest, OnlyPictureSearchNamesItsOwnBlockTemplate) {
    for (const auto& [name, record] : Resources::LoadAll("Game Type Assets")) {
        RecordReader r(name, record);
        // Names from LoadAll carry the folder, hence the full "Game Type Assets/PictureSearch" in
        // the comparison. Any other record has to leave the field out or empty.
        EXPECT_EQ(r.ReadString("gameBlockPrefab", ""),
                  name == "Game Type Assets/PictureSearch" ? "PictureSearchGameBlockPrefab" : "")
            << name;
    }
}

// One expected row of the catalogue: the family's grade and the rule that unlocks it.
struct FamilyCase {
    // Position in the catalogue's "families" list, which is also what a family rule refers to.
    int index;
    const char* quality;
    const char* rule;  // "", "family" or "quality"
    // Compared only when the rule is "family"; other rows carry a 0 that is not looked at.
    int requiredFamily;
    // Compared only when the rule is "quality"; it is empty in the other rows.
    const char* requiredQuality;
    // Compared for both kinds of rule, and unused where there is none.
    int requiredAmount;
};

TEST(ContentRecordsTest, CatalogueHoldsTheDecidedFamilies) {
    // Row 7 reads: an Epic family whose rule is a CollectedFamilyUnlockRequirement with
    // requiredFamilyIndex 4 and requiredAmount 2. Each rule refers to a family or a grade from
    // higher up in the table, so no family waits for itself or for a later one.
    const FamilyCase cases[] = {
        {0, "Common", "", 0, "", 0},
        {1, "Common", "", 0, "", 0},
        {2, "Common", "", 0, "", 0},
        {3, "Common", "", 0, "", 0},
        {4, "Rare", "family", 0, "", 1},
        {5, "Rare", "family", 1, "", 1},
        {6, "Rare", "quality", 0, "Common", 1},
        {7, "Epic", "family", 4, "", 2},
        {8, "Epic", "quality", 0, "Rare", 1},
        {9, "Legendary", "quality", 0, "Epic", 2},
        {10, "Mythic", "family", 9, "", 3},
        {11, "Celestial", "quality", 0, "Mythic", 3},
    };
    // Score bonus, coin cost and fragment cost multipliers of each grade.
    const std::map<std::string, std::array<float, 3>> multipliers = {
        {"Common", {1, 1, 1}},    {"Rare", {1.25f, 1.5f, 2}}, {"Epic", {1.5f, 2, 3}},
        {"Legendary", {2, 3, 4}}, {"Mythic", {2.5f, 4, 5}},   {"Celestial", {3, 5, 6}}};
    RecordReader catalogue = RecordReader::Load("CubesCollection");
    auto families = catalogue.ReadObjects("families");
    // Must stop the test on a mismatch, since the loop indexes families 0 to 11 directly.
    ASSERT_EQ(families.size(), 12u);
    // Remembers the colour of the first family met in each grade; later families of that grade are
    // compared with it.
    std::map<std::string, std::string> colorOfQuality;
    std::set<std::string> names, colors;
    for (const auto& c : cases) {
        // Adds the family's position to the failures inside the loop, whose own messages do not
        // say which family they concern.
        SCOPED_TRACE("family " + std::to_string(c.index));
        RecordReader& family = families[static_cast<size_t>(c.index)];
        EXPECT_EQ(family.ReadString("quality"), c.quality);
        // Looked up by the expected grade, not the one read, so a record with a wrong grade still
        // has its multipliers compared with the decided ones.
        const auto& m = multipliers.at(c.quality);
        // The fallback of 1 lets a Common family leave its multipliers out; in the other grades
        // all three differ from 1 and have to be written.
        EXPECT_FLOAT_EQ(family.ReadFloat("scoreBonusMultiplier", 1), m[0]);
        EXPECT_FLOAT_EQ(family.ReadFloat("coinCostMultiplier", 1), m[1]);
        EXPECT_FLOAT_EQ(family.ReadFloat("fragmentCostMultiplier", 1), m[2]);
        auto rule = family.ReadOptionalObject("_unlockRequirement");
        if (std::string(c.rule).empty()) {
            // A family without a rule must have no requirement object at all; an empty one would
            // fail.
            EXPECT_FALSE(rule.has_value());
        } else {
            // Asserted because the lines below dereference the optional.
            ASSERT_TRUE(rule.has_value());
            if (std::string(c.rule) == "family") {
                EXPECT_EQ(rule->ReadString("class"), "CollectedFamilyUnlockRequirement");
                EXPECT_EQ(rule->ReadInt("requiredFamilyIndex"), c.requiredFamily);
            } else {
                EXPECT_EQ(rule->ReadString("class"), "CollectedQualityUnlockRequirement");
                EXPECT_EQ(rule->ReadString("requiredFamilyQuality"), c.requiredQuality);
            }
            EXPECT_EQ(rule->ReadInt("requiredAmount"), c.requiredAmount);
        }
        EXPECT_EQ(family.ReadObjects("members").size(), 16u);
        // A set, so two families sharing a display name leave fewer than 12 entries and fail the
        // count after the loop.
        names.insert(family.ReadString("displayName"));
        std::string color = family.ReadString("qualityColor");
        // emplace leaves an existing entry alone and returns it. Family 0 stores the Common
        // colour, and families 1 to 3 get that entry back to be compared with their own.
        auto [it, added] = colorOfQuality.emplace(c.quality, color);
        EXPECT_EQ(it->second, color) << "one colour per grade";
        if (added) {
            // Only the first family of a grade gets here. Without that condition family 1 would
            // insert the Common colour a second time and be reported as a clash between grades.
            EXPECT_TRUE(colors.insert(color).second) << "each grade has its own colour";
        }
    }
    EXPECT_EQ(names.size(), 12u);
    EXPECT_TRUE(catalogue.Ok());
}

TEST(ContentRecordsTest, DailyBonusRecordsFollowTheDefaultTable) {
    // Row n - 1 holds level n as coin minimum, coin maximum, fragment minimum, fragment maximum.
    // Levels 1 to 8 alternate between fragments and coins, and from level 9 on a bonus gives both:
    // level 9 is 30 to 40 coins and 6 to 8 fragments.
    const int table[14][4] = {
        {0, 0, 1, 1},     {10, 15, 0, 0},   {0, 0, 2, 2},       {15, 25, 0, 0},    {0, 0, 3, 5},
        {30, 50, 0, 0},   {0, 0, 5, 7},     {50, 70, 0, 0},     {30, 40, 6, 8},    {70, 90, 7, 9},
        {80, 100, 8, 10}, {90, 110, 9, 11}, {100, 120, 10, 12}, {110, 140, 11, 14}};
    auto records = Resources::LoadAll("Reward Assets");
    ASSERT_EQ(records.size(), 14u);
    for (const auto& [name, record] : records) {
        RecordReader r(name, record);
        // The level comes from the record's content, so neither the file's name nor the order of
        // LoadAll matters.
        int level = r.ReadInt("bonusLevel");
        // Both bounds are asserted because the level becomes an array index two lines on; a level
        // of 0 would point before the table.
        ASSERT_GE(level, 1);
        ASSERT_LE(level, 14);
        const int* row = table[level - 1];
        EXPECT_EQ(r.ReadInts("coinsRange", 2), (std::vector<int>{row[0], row[1]})) << name;
        EXPECT_EQ(r.ReadInts("fragmentsRange", 2), (std::vector<int>{row[2], row[3]})) << name;
    }
}

// Builds the full list of names in order, achievements before leaderboards, and compares it with
// the record in one go. Then it checks the kinds and step totals through a lookup by name.
TEST(ContentRecordsTest, PlayGamesConstantsComeInDeclarationOrder) {
    const std::vector<std::string> leaderboards = {"picture_search_sphere",
                                                   "cube_builder_fixed_rotation",
                                                   "picture_search",
                                                   "cube_builder",
                                                   "giant_game_fixed_rotation",
                                                   "picture_search_sphere_fixed_rotation",
                                                   "limited_time_sphere",
                                                   "limited_time_game",
                                                   "standard_game_fixed_rotation",
                                                   "limited_time_game_fixed_rotation",
                                                   "starbreaker",
                                                   "best_planet_bonuses",
                                                   "picture_search_fixed_rotation",
                                                   "total_planets_collected",
                                                   "match_it_sphere",
                                                   "giant_game",
                                                   "standard_game",
                                                   "standard_game_sphere_fixed_rotation",
                                                   "limited_time_game_sphere_fixed_rotation",
                                                   "match_it_sphere_fixed_rotation",
                                                   "speed_cube",
                                                   "match_it",
                                                   "match_it_fixed_rotation",
                                                   "standard_game_sphere",
                                                   "speed_cube_fixed_rotation"};
    // Ordered from lowest to highest. The order shapes the expected names and is also what the
    // climbing step totals are measured along.
    const std::vector<std::string> tiers = {"novice",  "apprentice", "expert",
                                            "artisan", "master",     "illustrious"};
    std::vector<std::string> achievements = {"good_score", "great_score", "excellent_score",
                                             "superb_score", "millionaire"};
    // The series is the outer loop, so all six tiers of "space_defender" come before
    // "novice_gold_collector". Swapping the loops would give the same names in an order that no
    // longer matches.
    for (const char* series :
         {"space_defender", "gold_collector", "asteroids_collector", "astronomer"}) {
        for (const auto& tier : tiers) {
            achievements.push_back(tier + "_" + series);
        }
    }
    for (const char* name : {"novice_astronaut", "experienced_astronaut", "expert_astronaut",
                             "artisan_astronaut", "all_in_the_family"}) {
        achievements.push_back(name);
    }
    std::vector<std::string> expected;
    for (const auto& a : achievements) {
        expected.push_back("achievement_" + a);
    }
    for (const auto& l : leaderboards) {
        expected.push_back("leaderboard_" + l);
    }

    RecordReader config = RecordReader::Load("GPGSIds");
    // Kept beside the map because a map sorts its keys and would lose the order under test.
    std::vector<std::string> names;
    std::map<std::string, RecordReader> byName;
    for (auto& constant : config.ReadObjects("constants")) {
        names.push_back(constant.ReadString("name"));
        byName.emplace(names.back(), constant);
    }
    // Comparing whole vectors catches a missing, extra, repeated or misplaced constant alike.
    EXPECT_EQ(names, expected);
    for (const auto& name : names) {
        // The two collector series are counted in steps; the remaining achievements are expected
        // to be "standard".
        bool incremental = name.find("gold_collector") != std::string::npos ||
                           name.find("asteroids_collector") != std::string::npos;
        // Searching backwards from position 0 can only match at the start, so this tests for a
        // prefix. Leaderboards are passed over here.
        if (name.rfind("achievement_", 0) == 0) {
            EXPECT_EQ(byName.at(name).ReadString("kind"), incremental ? "incremental" : "standard")
                << name;
        }
    }
    // Step totals climb tier by tier in what they count (the last gold tier counts tens).
    for (const char* series : {"gold_collector", "asteroids_collector"}) {
        // Starts anew for each series, and at 0, so the novice tier must ask for at least one
        // step.
        int previous = 0;
        for (const auto& tier : tiers) {
            RecordReader& a = byName.at("achievement_" + tier + "_" + series);
            int amount = a.ReadInt("totalSteps");
            // Master and illustrious gold both have 10000 steps. Counted in tens, the latter
            // stands for 100000, which is above 10000; unscaled, the strict comparison below would
            // fail.
            if (tier == "illustrious" && std::string(series) == "gold_collector") {
                amount *= 10;
            }
            EXPECT_GT(amount, previous) << tier << " " << series;
            previous = amount;
        }
    }
    EXPECT_EQ(byName.at("achievement_master_gold_collector").ReadInt("totalSteps"), 10000);
    EXPECT_EQ(byName.at("achievement_illustrious_gold_collector").ReadInt("totalSteps"), 10000);
    EXPECT_EQ(byName.at("achievement_novice_asteroids_collector").ReadInt("totalSteps"), 25);
    // The speed mode ranks low results first; this and the next line pin one leaderboard of each
    // ordering.
    EXPECT_EQ(byName.at("leaderboard_speed_cube").ReadString("ordering"), "SmallerIsBetter");
    EXPECT_EQ(byName.at("leaderboard_standard_game").ReadString("ordering"), "LargerIsBetter");
}

TEST(ContentRecordsTest, SoundSettingsNameEveryEffectOfTheGame) {
    const std::set<std::string> effects = {"BlockError",
                                           "CubeSelected",
                                           "CubeDeselected",
                                           "Magic Game Bell Item Touch 4",
                                           "Hi-Score",
                                           "Lose",
                                           "Magic Game Touch Zing Spell 2",
                                           "Success",
                                           "MatchItFailed",
                                           "Magic RPG Game Buff 3",
                                           "Hover",
                                           "Treasure",
                                           "Fantasy Notification 2"};
    RecordReader r = RecordReader::Load("Sound Settings");
    auto clips = r.ReadStrings("clips");
    // Compared as sets, since the order of the clips does not matter. The size check that follows
    // catches a clip listed twice, which a set would hide.
    EXPECT_EQ(std::set<std::string>(clips.begin(), clips.end()), effects);
    EXPECT_EQ(clips.size(), effects.size());
    for (const auto& clip : clips) {
        EXPECT_FALSE(Resources::FindFile("audio/" + clip + ".wav").empty()) << clip;
    }
    // The button sound has a field of its own and is not among the effects above, so its file is
    // checked separately.
    EXPECT_EQ(r.ReadString("defaultUIButtonClip"), "Button Click");
    EXPECT_FALSE(Resources::FindFile("audio/Button Click.wav").empty());
    RecordReader music = r.ReadObject("musicSourceTemplate");
    EXPECT_TRUE(music.ReadBool("loop"));
    EXPECT_EQ(music.ReadString("output"), "Music");
    EXPECT_EQ(r.ReadObject("sfxSourceTemplate").ReadString("output"), "SFX");
}

}  // namespace
