// The self-contained shooters: their own 30 shots, the timer on the difficulty clock, an empty
// pool, shots coming back when they leave the screen, and the enemy kind aiming at the ship.
#include "minigame/ShootController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "minigame/MiniGameTestScene.h"

namespace {

using namespace minigame_test;
using State = MiniGameController::GameState;

// A shot going up that meets nothing of its own kind, as the shooters' shots in the game.
std::shared_ptr<const Prefab> ShooterShot() {
    return std::make_shared<Prefab>(Prefab{"Shooter Shot", [](GameObject& root) {
                                               AddHittable<Missile>(root, 10, -1, 0);
                                               auto* box = root.GetComponent<BoxCollider2D>();
                                               box->categoryBits = 0x0200;
                                               box->maskBits = 0xFFFF & ~0x0200;
                                               auto& mover = root.AddComponent<MoveController>();
                                               mover.targetType = MoveController::TargetType::up;
                                               mover.speed = 900;
                                           }});
}

template <class Kind>
Kind& AddShooter(float fireDelay, Vector3 at) {
    GameObject& go = GameObject::Create("Shooter", &SceneContentsHolder::Instance->transform());
    go.transform().SetPosition(at);
    auto& shooter = go.AddComponent<Kind>();
    shooter.gunSettings = std::make_shared<GunSettings>();
    shooter.gunSettings->missileTemplate = ShooterShot();
    shooter._fireDelay = fireDelay;
    return shooter;
}

int ShownShots(const ShootController& shooter) {
    int shown = 0;
    for (const auto& shot : shooter.activeMissiles) {
        shown += shot->gameObject().activeSelf() ? 1 : 0;
    }
    return shown;
}

class ShootControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnterMiniGame();
        Frames(1);
    }
};

TEST_F(ShootControllerTest, FillsThirtyHiddenShotsAndHoldsFireWhileTheShipIsDown) {
    auto& shooter = AddShooter<ShipShootController>(0.5f, {0, 0, 0});
    Frames(2);
    ASSERT_EQ(shooter.pool.size(), 30u);
    for (const auto& shot : shooter.pool) {
        EXPECT_FALSE(shot->gameObject().activeSelf());
        EXPECT_EQ(shot->transform().parent(), &SceneContentsHolder::Instance->transform());
    }
    Seconds(3);  // the get-ready countdown: the ship has no health yet
    EXPECT_TRUE(shooter.activeMissiles.empty());
}

TEST_F(ShootControllerTest, FiresOnItsTimerAndRunsDryUntilAShotComesBack) {
    auto& shooter = AddShooter<ShipShootController>(0.05f, {0, 0, 0});
    ASSERT_TRUE(RunUntil(State::playing, 12));
    Seconds(1.0);
    // About one shot every 0.05 s at the start of the clock; none has left the field yet.
    EXPECT_GE(shooter.activeMissiles.size(), 18u);
    EXPECT_LE(shooter.activeMissiles.size(), 22u);
    EXPECT_EQ(ShownShots(shooter), static_cast<int>(shooter.activeMissiles.size()));
    Seconds(0.8);
    // The pool has run dry: no 31st shot, and nothing breaks.
    EXPECT_EQ(shooter.activeMissiles.size() + shooter.pool.size(), 30u);
    // Shots flying off the top go back to the shooter's pool, hidden.
    shooter.autoFire = false;
    Seconds(3);
    EXPECT_EQ(shooter.pool.size(), 30u);
    EXPECT_TRUE(shooter.activeMissiles.empty());
    for (const auto& shot : shooter.pool) {
        EXPECT_FALSE(shot->gameObject().activeSelf());
    }
}

TEST_F(ShootControllerTest, ReturningAShotThatIsNotOutChangesNothing) {
    auto& shooter = AddShooter<ShipShootController>(10, {0, 0, 0});
    Frames(2);
    MiniGameObject& idle = *shooter.pool.front();
    shooter.ReturnToPool(idle);
    EXPECT_EQ(shooter.pool.size(), 30u);
    EXPECT_TRUE(shooter.activeMissiles.empty());
}

TEST_F(ShootControllerTest, TheEnemyKindTurnsItsShotTowardsTheShip) {
    auto& shooter = AddShooter<MartianShootController>(0.5f, {300, 400, 0});
    shooter.autoFire = false;
    ASSERT_TRUE(RunUntil(State::playing, 12));
    shooter.FireMissile();
    ASSERT_EQ(shooter.activeMissiles.size(), 1u);
    const Transform& shot = shooter.activeMissiles.front()->transform();
    const Vector3 ship = Ship::Instance->transform().position();
    const Vector3 from = shot.position();
    const float expected = std::atan2(ship.y - from.y, ship.x - from.x);
    const Vector3 facing = shot.right();
    EXPECT_NEAR(std::atan2(facing.y, facing.x), expected, 1e-3);
}

}  // namespace
