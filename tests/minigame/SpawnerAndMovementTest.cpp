// Spawners releasing over the difficulty clock, trajectories and edges, and power-up time.
#include <gtest/gtest.h>

#include <string>

#include "minigame/BehaviourModifier.h"
#include "minigame/MiniGameTestScene.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace {

using namespace minigame_test;
using State = MiniGameController::GameState;
using Target = MoveController::TargetType;

// Adds a spawner at x 0 with one template of the given kind, worth 10 points. The cap is the
// number allowed out at the clock's start, and capRange scales it as the clock runs. A very low
// speed keeps objects on the field for a whole test.
template <class Kind = Asteroid>
Spawner& AddSpawner(float y, int cap, Vector2 capRange = {1, 3}, float speed = 200) {
    // Built like a scene object: Awake runs once the settings are in place.
    World::BeginConstruction();
    GameObject& go = GameObject::Create("Asteroids", &SceneContentsHolder::Instance->transform());
    go.transform().SetPosition({0, y, 0});
    auto& spawner = go.AddComponent<Spawner>();
    auto settings = std::make_shared<SpawnerSettings>();
    settings->_maxActiveSpawns = cap;
    settings->maxSpawnsMultiplierRange = capRange;
    settings->templates = {FallingTemplate<Kind>("Rock", 20, 0, 10, speed)};
    spawner.spawnerSettings = settings;
    World::EndConstruction();
    return spawner;
}

/// In play, with the ship's gun quiet so its shots do not break what a test releases.
void PlayWithQuietGun() {
    EnterMiniGame();
    // A failed ASSERT returns from the function it stands in, so this helper has to return void.
    ASSERT_TRUE(RunUntil(State::playing, 12));
    // Only the gun component is switched off; its object stays active and can still carry
    // modifiers.
    Ship::Instance->gun()->SetEnabled(false);
}

class PlayingTest : public ::testing::Test {
protected:
    // The parameterised TargetTest has a different base class, so it calls the same helper itself.
    void SetUp() override { PlayWithQuietGun(); }
};

TEST_F(PlayingTest, ASpawnerFillsToItsCapAndNoFurther) {
    // Falling very slowly: nothing leaves during the test.
    Spawner& spawner = AddSpawner(100, 2, {1, 3}, 1);
    Frames(1);
    // Registered spawners are held back until play is switched on again.
    EXPECT_FALSE(spawner.runtimeSettings.active);
    // This switches releasing on for this spawner alone; without it the ten seconds below would
    // release nothing.
    spawner.ResetState();
    Seconds(10);
    // Ten seconds are a small part of the clock, so the multiplier has barely left 1 and the cap
    // is still 2.
    EXPECT_EQ(spawner.activeCount(), 2);
    EXPECT_EQ(spawner.runtimeSettings.maxActiveSpawns(MiniGameController::NormalisedTimePlayed()),
              2);
}

TEST_F(PlayingTest, ThePoolGrowsByOneTemplateWhenEverythingIsOut) {
    // A cap of 50 is far out of reach, so only the size of the pool matters here.
    Spawner& spawner = AddSpawner(100, 50, {1, 3}, 1);
    Frames(1);
    EXPECT_EQ(spawner.mainPool.size(), 1u);
    spawner.SpawnItem();
    // The first call took the one pooled object. This one has to make another and hands it
    // straight out, which is why the pool is still empty afterwards.
    spawner.SpawnItem();
    EXPECT_EQ(spawner.activeCount(), 2);
    EXPECT_TRUE(spawner.mainPool.empty());
}

TEST_F(PlayingTest, ReturningAnObjectParksItAtTheSpawnerAfterAMoment) {
    Spawner& spawner = AddSpawner(100, 2, {1, 3}, 1);
    Frames(1);
    Ref<IPoolItem> item = spawner.SpawnItem();
    Frames(10);
    // Moving the object away from the spawner makes its later return to y 100 visible.
    item->transform().SetPosition({123, 45, 0});
    spawner.ReturnToPool(*item);
    spawner.ReturnToPool(*item);  // not out any more: ignored
    // The object is pooled once, not twice, and hidden at once; only its move back to the spawner
    // waits.
    EXPECT_EQ(spawner.mainPool.size(), 1u);
    EXPECT_FALSE(item->gameObject().activeSelf());
    Seconds(0.2);
    EXPECT_NEAR(item->transform().position().y, 100, 1e-3);
}

// Shares are multiplied by the half width, so 1 is the right edge and -1.5 lies half as far again
// beyond the left one. Equal bounds of 0 demand the centre.
struct TargetCase {
    const char* name;
    Target target;
    float minX, maxX;  // the chosen target's x, as shares of the half width from the centre
    bool bottom;
};

class TargetTest : public ::testing::TestWithParam<TargetCase> {};

TEST_P(TargetTest, TheTrajectoryAimsWhereItsTypeSays) {
    const TargetCase& c = GetParam();
    PlayWithQuietGun();
    Spawner& spawner = AddSpawner<Nuke>(200, 5);
    Frames(1);
    for (uint64_t seed = 0; seed < 20; ++seed) {
        // Seeding comes before the spawn because the random choice of target belongs to the
        // launch.
        Random::InitState(seed);
        Ref<IPoolItem> item = spawner.SpawnItem(c.target);
        // Two frames let the mover pick its target and turn before either is read.
        Frames(2);
        auto* mover = item->gameObject().GetComponent<MoveController>();
        const float half = SceneContentsHolder::rhs;
        // One unit of slack on each side absorbs rounding; for the straight-down case x must lie
        // between -1 and 1.
        ASSERT_GE(mover->target().x, c.minX * half - 1) << seed;
        ASSERT_LE(mover->target().x, c.maxX * half + 1) << seed;
        if (c.bottom) {
            ASSERT_LT(mover->target().y, SceneContentsHolder::bottom + 30);
        }
        // Facing the target: its x-axis points there.
        Vector3 right = item->transform().right();
        Vector3 p = item->transform().position();
        // Normalising leaves only the direction, which can be compared with the unit x-axis. The
        // object has already moved a little, but along this same line, so the direction still
        // holds.
        Vector2 to = glm::normalize(mover->target() - Vector2{p.x, p.y});
        ASSERT_NEAR(right.x, to.x, 1e-3);
        ASSERT_NEAR(right.y, to.y, 1e-3);
        // Returning the object each round keeps the number out below the cap of 5, and the frames
        // after it leave time for the delayed move back to the spawner.
        spawner.ReturnToPool(*item);
        Frames(10);
    }
}

// From a spawner at the centre: straight down stays at x 0; random-down spreads over the
// width narrowed by the extension; left and right fragments go to their own side.
INSTANTIATE_TEST_SUITE_P(
    MiniGame, TargetTest,
    ::testing::Values(TargetCase{"Down", Target::down, 0, 0, true},
                      TargetCase{"RandomDown", Target::randomDown, -1.5f, 1, true},
                      TargetCase{"LeftRandomDown", Target::leftRandomDown, -1.5f, 0, true},
                      TargetCase{"RightRandomDown", Target::rightRandomDown, -0.5f, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayingTest, ObjectsLeaveOnlyByTheEdgesTheyWatch) {
    Spawner& spawner = AddSpawner(100, 2, {1, 3}, 1);
    Frames(1);
    Ref<IPoolItem> item = spawner.SpawnItem();
    auto* mover = item->gameObject().GetComponent<MoveController>();
    // This replaces the edges the template came with, so the bottom alone can end this object.
    mover->destroyAt = MoveController::bottom;
    Frames(3);
    item->transform().SetPosition({SceneContentsHolder::rhs + 500, 0, 0});
    Frames(2);
    EXPECT_TRUE(item->gameObject().activeSelf());  // off the side, but only the bottom counts
    int hits = 0;
    // The handler is added after the check at the side, so the count covers the bottom exit only.
    EventToken token = MoveController::boundaryHit.Subscribe([&](GameObject&, ImpactType t) {
        EXPECT_EQ(t, ImpactType::groundImpact);
        ++hits;
    });
    // 100 units is more than the box's half height of 30, so the object is wholly past the edge.
    item->transform().SetPosition({0, SceneContentsHolder::bottom - 100, 0});
    Frames(1);
    EXPECT_FALSE(item->gameObject().activeSelf());
    EXPECT_EQ(hits, 1);
    // The event is static and its handler refers to the local hits, so it must be removed before
    // this test returns.
    MoveController::boundaryHit.Unsubscribe(token);
}

TEST_F(PlayingTest, LaunchedObjectsSpeedUpWithTheClock) {
    Spawner& spawner = AddSpawner<Nuke>(100, 2);
    Frames(1);
    Ref<IPoolItem> item = spawner.SpawnItem(Target::down);
    auto* mover = item->gameObject().GetComponent<MoveController>();
    // The first launch has already drawn its random speed. Fixing the range to 1 counts from the
    // next launch, hence the return and second spawn.
    mover->speedVariation = {1, 1};
    spawner.ReturnToPool(*item);
    item = spawner.SpawnItem(Target::down);
    const float early = MiniGameController::speedDifficultyMultiplier();
    Frames(4);
    const float speed = glm::length(item->gameObject().GetComponent<Rigidbody2D>()->velocity());
    // At the very start of the clock this is 200 × 0.75 = 150 before the resolution factor. The
    // tolerance covers what the multiplier gains between reading it and launching.
    EXPECT_NEAR(speed, 200 * early * SceneContentsHolder::resolutionModifier.y, 0.5);
    // Past the clock's end the same launch is 2.25 times the base speed.
    spawner.ReturnToPool(*item);
    // This runs 36000 frames. The multiplier stops at its end value, so overshooting the clock
    // does no harm: the expected speed is 450 before the resolution factor.
    Seconds(600);
    item = spawner.SpawnItem(Target::down);
    Frames(4);
    const float fast = glm::length(item->gameObject().GetComponent<Rigidbody2D>()->velocity());
    EXPECT_NEAR(fast, 200 * 2.25f * SceneContentsHolder::resolutionModifier.y, 0.5);
}

TEST_F(PlayingTest, AGunPowerupSwitchesGunsAndRunsOutAfterItsTime) {
    Ship& ship = *Ship::Instance;
    GameObject& second = GameObject::Create("Gun 2", &ship.transform());
    auto& gun2 = second.AddComponent<SingleShotSpawner>();
    // The new gun becomes index 1, the index the power-up below asks for.
    ship.guns.push_back(&gun2);
    Frames(2);
    EXPECT_EQ(ship.activeGunIndex, 0);
    GunTypeOverride::Add(ship.gameObject(), 1, 20);
    Frames(1);
    EXPECT_EQ(ship.activeGunIndex, 1);
    Seconds(10);
    // At 25 s from the first pick-up the gun is still on, so the first 20 s no longer apply. At 31
    // s, 21 s after this one, it is off, so the times are not added up to 40 s either.
    GunTypeOverride::Add(ship.gameObject(), 1, 20);  // a second pick-up restarts the time
    Seconds(15);
    EXPECT_EQ(ship.activeGunIndex, 1);
    Seconds(6);
    EXPECT_EQ(ship.activeGunIndex, 0);
}

TEST_F(PlayingTest, AGunTypeOutsideTheShipsGunsIsIgnoredWithAWarning) {
    Ship& ship = *Ship::Instance;
    ScopedLogCapture capture;
    GunTypeOverride::Add(ship.gameObject(), 7, 20);
    Frames(3);
    EXPECT_EQ(ship.activeGunIndex, 0);
    // Exactly one warning after three frames: a refused power-up does not complain again on every
    // frame.
    EXPECT_EQ(capture->Messages(LogLevel::Warning).size(), 1u);
}

TEST_F(PlayingTest, LosingTheShipEndsEveryModifier) {
    Ship& ship = *Ship::Instance;
    Spawner& gun = *ship.gun();
    SpawnRateModifier::Add(gun.gameObject(), 2, 20);
    // Index 0 is the gun already in use, so this modifier is valid without adding a second gun.
    GunTypeOverride::Add(ship.gameObject(), 0, 20);
    Frames(1);
    // Both modifiers have nearly all their 20 s left, so only the change of state can explain
    // their end.
    MiniGameController::Instance->TransitionTo(State::shipDead);
    Frames(2);
    EXPECT_EQ(BehaviourModifier::Active<SpawnRateModifier>(gun.gameObject()), nullptr);
    EXPECT_EQ(BehaviourModifier::Active<GunTypeOverride>(ship.gameObject()), nullptr);
}

TEST_F(PlayingTest, HoldingBothButtonsTheLastPressedWinsAndTheEdgeHolds) {
    GameObject& left = GameObject::Create("LeftButton");
    GameObject& right = GameObject::Create("RightButton");
    auto& l = left.AddComponent<ControlButton>();
    auto& r = right.AddComponent<ControlButton>();
    Ship& ship = *Ship::Instance;
    const float x0 = ship.transform().position().x;
    l.Press();
    // Left is still held while right goes down, so the ship must follow the later press. Releasing
    // right hands control back to left without a new press.
    r.Press();
    Frames(10);
    EXPECT_GT(ship.transform().position().x, x0);
    r.Release();
    const float x1 = ship.transform().position().x;
    Frames(10);
    EXPECT_LT(ship.transform().position().x, x1);
    l.Release();
    r.Press();
    // At a speed of 600, ten seconds would carry the ship far beyond the field, so it is certain
    // to be stopped by the edge and must stand exactly on it.
    Seconds(10);
    EXPECT_FLOAT_EQ(ship.transform().position().x, SceneContentsHolder::rhs);
}

}  // namespace
