// A spawner's delay and cap over the difficulty clock.
#include <gtest/gtest.h>

#include <string>

#include "minigame/SpawnerSettings.h"
#include "platform/engine/Random.h"

namespace {

using Brisko::MiniGame::SpawnerSettings;

// One row: the inputs, then what both delay getters and the cap must give at t, which runs from 0
// to 1. With base 2 and range {1, 3}, t = 0.5 gives a multiplier of 2 and a cap of 4. With {1,
// 1.9} at t = 1 the product 1.9 is cut to 1, not rounded to 2.
struct RateCase {
    const char* name;
    int baseCap;
    Vector2 capRange;
    float t;
    int cap;
    float delay;
};

class RateTest : public ::testing::TestWithParam<RateCase> {};

TEST_P(RateTest, CapAndDelayFollowTheClock) {
    const RateCase& c = GetParam();
    // The rows set only the cap, so the delay column rests on the default delay fields; changing
    // those defaults breaks it.
    SpawnerSettings s;
    s._maxActiveSpawns = c.baseCap;
    s.maxSpawnsMultiplierRange = c.capRange;
    EXPECT_EQ(s.maxActiveSpawns(c.t), c.cap);
    EXPECT_FLOAT_EQ(s.spawnDelay(c.t).x, c.delay);
    EXPECT_FLOAT_EQ(s.GetSpawnDelay(c.t, false), c.delay);
}

INSTANTIATE_TEST_SUITE_P(
    MiniGame, RateTest,
    ::testing::Values(RateCase{"DefaultsAtTheStart", 2, {1, 3}, 0, 2, 1},
                      RateCase{"DefaultsHalfway", 2, {1, 3}, 0.5f, 4, 0.625f},
                      RateCase{"DefaultsAtTheEnd", 2, {1, 3}, 1, 6, 0.25f},
                      RateCase{"TruncatedCapStaysOneAtTheStart", 1, {1, 1.9f}, 0, 1, 1},
                      RateCase{"TruncatedCapStaysOneAtTheEnd", 1, {1, 1.9f}, 1, 1, 0.25f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpawnerSettingsTest, AQuickReleaseUnderARateModifierIsAFiftiethOfTheDraw) {
    SpawnerSettings s;
    s._spawnDelay = {2, 2};
    s.allowQuickSpawn = true;
    s.quickSpawnChance = 2;  // always below
    EXPECT_FLOAT_EQ(s.GetSpawnDelay(0, true), 2 * 0.05f);
    EXPECT_FLOAT_EQ(s.GetSpawnDelay(0, false), 2 * 0.1f);
    s.allowQuickSpawn = false;
    // With quick release off, the modifier alone halves the draw: 2 becomes 1.
    EXPECT_FLOAT_EQ(s.GetSpawnDelay(0, true), 1);
}

TEST(SpawnerSettingsTest, DrawnDelaysStayInTheRange) {
    SpawnerSettings s;
    s._spawnDelay = {1, 3};
    // A fixed seed makes the 500 draws the same on each run.
    Random::InitState(7);
    for (int i = 0; i < 500; ++i) {
        float d = s.GetSpawnDelay(1, false);  // ×0.25 at the clock's end
        ASSERT_GE(d, 0.25f);
        ASSERT_LE(d, 0.75f);
    }
}

}  // namespace
