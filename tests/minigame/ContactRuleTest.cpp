// Who is hurt, who explodes and who scores when two kinds of mini-game object meet, through
// the physics reports of a running game.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "minigame/MiniGameTestScene.h"
#include "platform/engine/Random.h"

namespace {

using namespace minigame_test;
using State = MiniGameController::GameState;

// Ship and Ground stand for objects the running scene already has; the other kinds are created
// afresh for each contact.
enum class Kind { Missile, Asteroid, Nuke, Martian, HealthBonus, Ship, Ground };

// The priorities the shipped content uses: the side with the lower priority handles a
// contact, so shots (lowest) hurt what they hit, hazards hurt the ship, and the ship's touch
// collects power-ups.
GameObject& Make(Kind kind, Vector2 at) {
    // The ship is returned where it stands and the position is ignored, so a caller who wants a
    // contact with it must pass the ship's own position.
    if (kind == Kind::Ship) {
        return Ship::Instance->gameObject();
    }
    if (kind == Kind::Ground) {
        // The scene's own ground is moved to the meeting point, so the other object does not have
        // to fall to it.
        GameObject& ground = *SceneManager::Find("Ground");
        ground.transform().SetPosition({at.x, at.y, 0});
        return ground;
    }
    GameObject& go = GameObject::Create("Thing", &SceneContentsHolder::Instance->transform());
    go.transform().SetPosition({at.x, at.y, 0});
    switch (kind) {
        case Kind::Missile:
            go.SetName("Missile");
            // The three numbers are damage, priority and points. A shot's -1 is below every other
            // kind here, so the shot handles the contact and deals its 10 damage.
            AddHittable<Missile>(go, 10, -1, 0);
            break;
        case Kind::Asteroid:
            go.SetName("Asteroid");
            AddHittable<Asteroid>(go, 20, 0, 10);
            break;
        case Kind::Nuke:
            go.SetName("Nuke");
            AddHittable<Nuke>(go, 30, 0, 25);
            break;
        case Kind::Martian:
            go.SetName("Martian");
            AddHittable<MartianShip>(go, 20, 0, 50);
            break;
        case Kind::HealthBonus:
            go.SetName("HealthBonus");
            // With priority 2 the bonus leaves the contact to the ship, whereas the hazards at 0
            // handle it themselves. The ship's own priority therefore has to lie between the two.
            AddHittable<HealthBonus>(go, 0, 2, 0);
            break;
        // Both kinds have returned above; the labels only keep the switch complete over the enum.
        case Kind::Ship:
        case Kind::Ground:
            break;
    }
    return go;
}

// One meeting of a and b. The flags tell whether each object is still active afterwards, and the
// two changes are differences from the ship's values just before the meeting.
struct ContactCase {
    const char* name;
    Kind a, b;
    bool aStaysOn, bStaysOn;
    int healthChange;
    float scoreChange;
};

const ContactCase kContacts[] = {
    {"ShotDestroysAsteroidAndScores", Kind::Missile, Kind::Asteroid, false, false, 0, 10},
    {"AsteroidHitsShipAndCostsItsPoints", Kind::Asteroid, Kind::Ship, false, true, -20, -10},
    {"AsteroidReachingGroundCostsItsPoints", Kind::Asteroid, Kind::Ground, false, true, 0, -10},
    // The bomb's own explosion and the ground both take its points.
    {"NukeReachingGroundCostsPointsAndHealth", Kind::Nuke, Kind::Ground, false, true, -30, -50},
    {"ShotDownNukeScores", Kind::Missile, Kind::Nuke, false, false, 0, 25},
    {"ShotWoundsEnemyShipWithoutScoring", Kind::Missile, Kind::Martian, false, true, 0, 0},
    {"ShipCollectsHealthBonus", Kind::HealthBonus, Kind::Ship, false, true, 50, 0},
};

class ContactRuleTest : public ::testing::TestWithParam<ContactCase> {};

TEST_P(ContactRuleTest, KindsMeetByTheRule) {
    const ContactCase& c = GetParam();
    EnterMiniGame();
    // The countdown takes about 7 s and the fly-in a little over 2 s, so 12 s is enough to reach
    // play.
    ASSERT_TRUE(RunUntil(State::playing, 12));
    Ship& ship = *Ship::Instance;
    // Starting at 100 leaves room for the largest deduction in the table, 50.
    ship.runtimeSettings.ChangeScore(100);
    // Health drops from 100 to 40. That still survives the nuke's 30, leaving 10, and the bonus of
    // 50 brings it to 90, short of full health.
    ship.runtimeSettings.ReduceHealth(60);  // room for a health bonus
    const int health = ship.runtimeSettings.GetHealth();
    const Vector3 s = ship.transform().position();
    // Ship contacts happen at the ship; the others well above it.
    Vector2 at = (c.a == Kind::Ship || c.b == Kind::Ship) ? Vector2{s.x, s.y} : Vector2{0, 300};
    GameObject& a = Make(c.a, at);
    // The offset of 10 makes the two overlap without sharing a centre.
    GameObject& b = Make(c.b, at + Vector2{10, 0});
    Frames(3);
    // Objects that are used up are switched off and not destroyed, so these references can still
    // be read.
    EXPECT_EQ(a.activeSelf(), c.aStaysOn);
    EXPECT_EQ(b.activeSelf(), c.bStaysOn);
    EXPECT_EQ(ship.runtimeSettings.GetHealth() - health, c.healthChange);
    EXPECT_FLOAT_EQ(ship.runtimeSettings.score - 100, c.scoreChange);
}

// The case's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(MiniGame, ContactRuleTest, ::testing::ValuesIn(kContacts),
                         [](const auto& info) { return std::string(info.param.name); });

// Each shot takes 10 of the ship's 100 health, so it stays active through shots 1 to 9 and goes
// with the tenth. The final score of 50 shows that the nine wounding shots added nothing and the
// kill counted once.
TEST(ContactRuleEdgeTest, AnEnemyShipOfHundredExplodesOnTheTenthShotAndScoresOnce) {
    EnterMiniGame();
    ASSERT_TRUE(RunUntil(State::playing, 12));
    Ship& ship = *Ship::Instance;
    GameObject& martian = Make(Kind::Martian, {0, 300});
    for (int shot = 1; shot <= 10; ++shot) {
        Make(Kind::Missile, {5, 300});
        Frames(2);
        EXPECT_EQ(martian.activeSelf(), shot < 10) << shot;
    }
    EXPECT_FLOAT_EQ(ship.runtimeSettings.score, 50);
}

// The same pair destroys each other during play, as the table above shows. Here they overlap just
// as closely, so only the fly-in state can keep both active.
TEST(ContactRuleEdgeTest, NothingCollidesWhileTheShipFliesIn) {
    EnterMiniGame();
    ASSERT_TRUE(RunUntil(State::spawnShip, 10));
    GameObject& a = Make(Kind::Missile, {0, 300});
    GameObject& b = Make(Kind::Asteroid, {5, 300});
    Frames(3);
    EXPECT_TRUE(a.activeSelf());
    EXPECT_TRUE(b.activeSelf());
}

// Both bounds lie inside -60 to 60, so a plain draw between them would fail the check for every
// seed. Fixed seeds make a failure repeatable.
TEST(ContactRuleEdgeTest, RotationSpeedsAreNeverSlowerThanSixtyExceptExactlySixty) {
    for (uint64_t seed = 0; seed < 300; ++seed) {
        Random::InitState(seed);
        float speed = MiniGameObject::GetRandomRotationSpeed(-50, 50);
        ASSERT_TRUE(speed == 60 || std::abs(speed) >= 60) << speed;
    }
}

}  // namespace
