// The spawners' and the ship's settings records: the shipped ones read cleanly, and a broken
// one is logged field by field while the rest of it still counts.
#include "minigame/MiniGameRecords.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "scenes/minigame/MiniGameTemplates.h"

namespace {

using namespace Brisko::MiniGame;

// Puts each captured message on its own line. An empty result means that nothing was logged, which
// the tests use as their check for a clean read.
std::string Joined(const CaptureLogSink& capture) {
    std::string log;
    for (const LogEntry& e : capture.Entries()) {
        log += e.message + "\n";
    }
    return log;
}

TEST(MiniGameRecordsTest, TheShippedRecordsReadCleanlyWithTheirTemplates) {
    // Must exist before the first record is read, or complaints from those reads would be missed
    // by the check at the end.
    ScopedLogCapture capture;
    for (const char* name : {"Asteroids", "Bombs", "Raiders", "Power-ups", "Gun Single",
                             "Gun Spread", "Asteroid Fragments", "Enemy Gun"}) {
        auto settings = minigame_content::SpawnerRecord(name);
        // A template name that cannot be resolved is left out of the list, so an empty list would
        // mean that the spawner has nothing to spawn.
        EXPECT_FALSE(settings->templates.empty()) << name;
    }
    EXPECT_EQ(minigame_content::SpawnerRecord("Power-ups")->templates.size(), 3u);
    ShipSettings ship =
        ReadShipSettings(minigame_content::kShipRecord, minigame_content::TemplateNamed);
    EXPECT_EQ(ship.GetHealth(), 100);
    EXPECT_EQ(ship.lives, 3);
    EXPECT_TRUE(ship.explosionTemplate);
    EXPECT_TRUE(ship.shipHitSFX);
    // Comes last so that it covers the spawner records and the ship record together. On failure
    // the comparison prints the messages themselves.
    EXPECT_EQ(Joined(*capture), "");
}

TEST(MiniGameRecordsTest, BadFieldsAreLoggedAndKeepTheirDefaults) {
    auto dir = std::filesystem::temp_directory_path() / "lustrane-minigame-records";
    // Records are looked up in the resources folder below a root, so the files go there while
    // SetRoots is given the parent.
    std::filesystem::create_directories(dir / "resources");
    // Nearly every field is wrong in its own way: an unknown template, a reversed range, a
    // negative count, a chance above 1, text in place of a number and a misspelt key. Only
    // "Asteroid" and minGameTime are good.
    std::ofstream(dir / "resources" / "Broken Spawner.json") << R"({
        "templates": ["Asteroid", "Dragon"], "_spawnDelay": [3, 1], "_maxActiveSpawns": -2,
        "quickSpawnChance": 4, "initialPoolCount": "many", "minGameTime": 0.5, "speling": 1})";
    std::ofstream(dir / "resources" / "Broken Ship.json")
        << R"({"health": 0, "lives": 0, "speed": 500, "explosionTemplate": "Nothing"})";
    Resources::SetRoots({dir});
    ScopedLogCapture capture;
    // Knows a single template and answers null for the rest, so "Dragon" in the spawner and
    // "Nothing" in the ship both take the path for unknown names. The prefab's builder is empty
    // because nothing is spawned here.
    const auto lookup = [](std::string_view name) -> std::shared_ptr<const Prefab> {
        if (name == "Asteroid") {
            return std::make_shared<Prefab>(Prefab{"Asteroid", [](GameObject&) {}});
        }
        return nullptr;
    };
    SpawnerSettings s = ReadSpawnerSettings("Broken Spawner", lookup);
    ASSERT_EQ(s.templates.size(), 1u);  // the unknown one is left out
    // The reversed pair [3, 1] is refused as a whole and not swapped into {1, 3}.
    EXPECT_EQ(s._spawnDelay, (Vector2{1, 1}));
    EXPECT_EQ(s._maxActiveSpawns, 2);
    EXPECT_FLOAT_EQ(s.quickSpawnChance, 0.25f);
    EXPECT_EQ(s.initialPoolCount, 1);
    EXPECT_FLOAT_EQ(s.minGameTime, 0.5f);  // good values still count
    ShipSettings ship = ReadShipSettings("Broken Ship", lookup);
    // Zero is refused for health and lives alike, since a ship could not start a run with either.
    EXPECT_EQ(ship.GetHealth(), 100);
    EXPECT_EQ(ship.lives, 3);
    EXPECT_FLOAT_EQ(ship.speed, 500);
    EXPECT_FALSE(ship.explosionTemplate);
    // One capture spans both reads, so the list below mixes fields of the spawner and of the ship.
    const std::string log = Joined(*capture);
    for (const char* field : {"Dragon", "_spawnDelay", "_maxActiveSpawns", "quickSpawnChance",
                              "initialPoolCount", "speling", "health", "lives", "Nothing"}) {
        EXPECT_NE(log.find(field), std::string::npos) << field;
    }
    std::filesystem::remove_all(dir);
}

TEST(MiniGameRecordsTest, AMissingRecordIsLoggedAndGivesNoTemplates) {
    ScopedLogCapture capture;
    // A null lookup is enough, because without a record there are no template names to resolve.
    SpawnerSettings s = ReadSpawnerSettings("Mini Game/Spawners/No Such Spawner", nullptr);
    EXPECT_TRUE(s.templates.empty());
    // The log has to name the record, so that whoever reads it can tell which file is absent.
    EXPECT_NE(Joined(*capture).find("No Such Spawner"), std::string::npos);
}

}  // namespace
