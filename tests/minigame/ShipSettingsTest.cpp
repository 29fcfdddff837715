// The ship's per-run numbers: health, lives and score with the events they raise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigame/ShipSettings.h"
#include "platform/engine/Log.h"

namespace {

using Brisko::MiniGame::ShipSettings;

/// Records every event as text, in order.
struct EventLog {
    std::vector<std::string> lines;
    EventToken health, lives, score;
    // The events are static, so this log hears every ShipSettings object, not one in particular.
    // The handlers capture this, so a log must not be copied or moved once built.
    EventLog() {
        health = ShipSettings::HealthChanged.Subscribe([this](int h, bool byDamage) {
            // The suffix shows the event's flag, not the cause: AddHealth raises it too, while
            // ZeroHealth and Announce do not.
            lines.push_back("health " + std::to_string(h) + (byDamage ? " hit" : ""));
        });
        lives = ShipSettings::LivesChanged.Subscribe(
            [this](int l) { lines.push_back("lives " + std::to_string(l)); });
        score = ShipSettings::ScoreChanged.Subscribe(
            [this](float s) { lines.push_back("score " + std::to_string(static_cast<int>(s))); });
    }
};

struct HitCase {
    const char* name;
    int health;
    int hit;
    int healthAfter;
    int livesAfter;
    std::vector<std::string> events;
};

class HitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitTest, AHitTakesHealthAndAtOneOrLessALife) {
    const HitCase& c = GetParam();
    ShipSettings ship;
    ship.SetDefaultHealth(c.health);
    // Subscribing after the set-up keeps the expected lists down to what ReduceHealth raises.
    EventLog log;
    ship.ReduceHealth(c.hit);
    EXPECT_EQ(ship.GetHealth(), c.healthAfter);
    EXPECT_EQ(ship.lives, c.livesAfter);
    EXPECT_EQ(log.lines, c.events);
}

// Health of 1 already counts as death: 100 - 98 leaves 2 and the ship lives, while 100 - 99 would
// leave 1, so health becomes 0 and lives drop from 3 to 2. The lives event comes before the health
// event. A ship already at 0 loses no further life and raises nothing.
INSTANTIATE_TEST_SUITE_P(
    MiniGame, HitTest,
    ::testing::Values(HitCase{"LeavesTwo", 100, 98, 2, 3, {"health 2 hit"}},
                      HitCase{"LeavesOneWhichIsDeath", 100, 99, 0, 2, {"lives 2", "health 0 hit"}},
                      HitCase{"Overkill", 100, 500, 0, 2, {"lives 2", "health 0 hit"}},
                      HitCase{"DeadShipIgnoresHits", 0, 10, 0, 3, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShipSettingsTest, ScoreChangesOnlyWhileTheShipLivesAndTheBestIsAFinalScore) {
    ShipSettings ship;
    EventLog log;
    ship.ChangeScore(30);
    ship.ChangeScore(-50);  // nothing keeps it at or above zero
    EXPECT_EQ(ship.score, -20);
    // The peak of 30 was never a final score: the best stays until a run ends above it.
    EXPECT_EQ(ship.hiScore, 0);
    // A score of -20 does not beat the best of 0, so nothing is recorded.
    EXPECT_FALSE(ship.RecordBest());
    EXPECT_EQ(ship.hiScore, 0);
    // This ends the ship without taking a life: the log below gains "health 0" but no lives line.
    ship.ZeroHealth();
    ship.ChangeScore(100);  // an asteroid reaching the ground while the ship is dead
    EXPECT_EQ(ship.score, -20);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"score 30", "score -20", "health 0"}));
}

TEST(ShipSettingsTest, AHealthBonusAtFullHealthStillAnnouncesIt) {
    ShipSettings defaults;
    ShipSettings ship;
    ship.SetHealth(defaults);
    EventLog log;
    // The second argument is the ceiling: 100 + 50 is cut to 100. Later 30 + 50 = 80 stays below
    // it and is kept whole.
    ship.AddHealth(50, defaults.GetHealth());
    EXPECT_EQ(ship.GetHealth(), 100);
    ship.ReduceHealth(70);
    ship.AddHealth(50, defaults.GetHealth());
    EXPECT_EQ(ship.GetHealth(), 80);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"health 100 hit", "health 30 hit", "health 80 hit"}));
    ship.ZeroHealth();
    ship.AddHealth(50, 100);  // no healing the dead
    EXPECT_EQ(ship.GetHealth(), 0);
}

TEST(ShipSettingsTest, AnnouncingRaisesHealthScoreAndLivesInThatOrder) {
    ShipSettings ship;
    EventLog log;
    ship.Announce();
    // Announcing reports the current values and changes none; the health line carries no hit
    // suffix.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"health 100", "score 0", "lives 3"}));
}

TEST(ShipSettingsTest, ABrokenDefaultHealthIsRepairedTo150) {
    ShipSettings defaults;
    defaults.SetDefaultHealth(0);
    ScopedLogCapture capture;
    // The repair happens inside this call and is written to the object passed in: 0 becomes 150,
    // and 75 / 150 gives 0.5. A later read of defaults therefore sees 150.
    EXPECT_FLOAT_EQ(ShipSettings::NormalisedHealth(defaults, 75), 0.5f);
    EXPECT_EQ(defaults.GetHealth(), 150);
    EXPECT_TRUE(
        capture->Contains("Error: defaultSettings.health <= 0, setting it to safe value of 150"));
}

}  // namespace
