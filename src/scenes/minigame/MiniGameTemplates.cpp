/*
 * Makes the prefabs that spawners release and effects play. Each one is a name and a build
 * function that equips a fresh object with a picture, a trigger body, a Damager, its behaviour,
 * movement and effects, mostly through the small helpers at the top. Settings records and
 * templates refer to each other: SpawnerRecord resolves the names in a record through
 * TemplateNamed, and the big asteroid and enemy ship read a further record for their child
 * spawners. Those references must not form a loop, or resolving them would never end.
 */
#include "scenes/minigame/MiniGameTemplates.h"

#include "minigame/Damager.h"
#include "minigame/ExplodeFX.h"
#include "minigame/Hazards.h"
#include "minigame/MartianMoveController.h"
#include "minigame/MiniGameRecords.h"
#include "minigame/MoveController.h"
#include "minigame/Powerup.h"
#include "minigame/Spawner.h"
#include "minigame/SpawnerSoundController.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "scenes/main/UiKit.h"

namespace minigame_content {

using namespace Brisko::MiniGame;

namespace {

// Sorting of the world's sprites, back to front.
constexpr int kHazardOrder = 10;
constexpr int kShotOrder = 20;
constexpr int kShipOrder = 30;

// The renderer is added even when the art lacks the sprite; WorldSprite then gives null and the
// object simply has no picture.
SpriteRenderer& Picture(GameObject& go, const std::string& sprite, int order) {
    auto& renderer = go.AddComponent<SpriteRenderer>();
    renderer.sprite = WorldSprite(sprite);
    renderer.sortingOrder = order;
    return renderer;
}

/// A moving body that reports overlaps: dynamic (kinematic bodies would meet nothing) without
/// gravity.
void Body(GameObject& go, Collider2D& shape, uint16_t category, uint16_t mask) {
    auto& body = go.AddComponent<Rigidbody2D>();
    body.SetGravityScale(0);
    // Overlaps are reported but nothing is pushed, so hits never knock an object off its path.
    shape.isTrigger = true;
    shape.categoryBits = category;
    shape.maskBits = mask;
}

BoxCollider2D& Box(GameObject& go, Vector2 size) {
    auto& box = go.AddComponent<BoxCollider2D>();
    box.size = size;
    return box;
}

CircleCollider2D& Circle(GameObject& go, float radius) {
    auto& circle = go.AddComponent<CircleCollider2D>();
    circle.radius = radius;
    return circle;
}

Damager& Damage(GameObject& go, int damage, int priority, bool affectsScore, bool causesShake,
                bool causesFragments = false) {
    auto& d = go.AddComponent<Damager>();
    d.damage = damage;
    d.priority = priority;
    d.affectsScore = affectsScore;
    d.causesShake = causesShake;
    d.causesFragments = causesFragments;
    return d;
}

// FX selects the occasion, ImpactFX or GroundHitFX, and the settings are the same for both. An
// object may carry one of each, with its own clip and volume.
template <class FX>
void Effect(GameObject& go, std::shared_ptr<const Prefab> burst, const std::string& clip,
            float volume, float pitchVariation) {
    auto& fx = go.AddComponent<FX>();
    fx.vfxTemplate = std::move(burst);
    fx.vfxScale = {1, 1, 1};
    fx.sfx = LoadMiniGameClip(clip);
    fx.volume = volume;
    fx.pitchVariationPercent = pitchVariation;
}

// The destroyAt value is a set of edge bits joined with |. Callers that leave it out get every
// edge.
MoveController& Mover(GameObject& go, float speed, MoveController::TargetType target,
                      int32_t destroyAt = MoveController::all) {
    auto& mover = go.AddComponent<MoveController>();
    mover.speed = speed;
    mover.targetType = target;
    mover.destroyAt = destroyAt;
    return mover;
}

// The build function is stored, not run: it is called later, possibly many times, so it must own
// whatever it captures.
std::shared_ptr<const Prefab> Make(std::string name, std::function<void(GameObject&)> build) {
    return std::make_shared<Prefab>(Prefab{std::move(name), std::move(build)});
}

std::shared_ptr<const Prefab> Burst(std::string name, int count, Vector2 speed, Vector2 size,
                                    Color color, float duration) {
    // Captures by value, since the arguments are gone by the time a burst is played.
    return Make(std::move(name), [=](GameObject& root) {
        auto& particles = root.AddComponent<ParticleSystem>();
        std::shared_ptr<Sprite> spark = WorldSprite("mg_spark");
        // Without the spark art the material gets a null texture but keeps its colour.
        particles.material =
            std::make_shared<Material>("Mini Game Spark", spark ? spark->texture : nullptr, color);
        particles.material->lit = false;
        particles.pieceColumns = 1;
        particles.pieceRows = 1;
        particles.burstCount = count;
        particles.duration = duration;
        // Each spark lives between half the duration and all of it: 0.4 to 0.8 seconds for the
        // explosion's 0.8.
        particles.startLifetime = {duration * 0.5f, duration};
        particles.startSpeed = speed;
        particles.startSize = size;
        // Sparks start within a radius equal to the smallest spark size, 14 for the explosion, so
        // the burst opens from nearly a point.
        particles.shapeRadius = size.x;
        particles.gravityModifier = 0;
        particles.drag = 2.5f;
        particles.endSizeFactor = 0.2f;
        particles.fadeOut = true;
        // Exactly enough for one burst, 48 in the explosion; raising burstCount alone would be cut
        // off here.
        particles.maxParticles = count;
        particles.layer = 1;
    });
}

}  // namespace

std::shared_ptr<Sprite> WorldSprite(const std::string& name) {
    std::shared_ptr<Sprite> ui = kit::UISprite(name);
    if (!ui) {
        return nullptr;
    }
    // Changes a copy, because the interface draws with the original and relies on its own
    // pixelsPerUnit.
    auto world = std::make_shared<Sprite>(*ui);
    world->pixelsPerUnit = 1;
    return world;
}

std::shared_ptr<const Prefab> TemplateNamed(std::string_view name) {
    using Factory = std::shared_ptr<const Prefab> (*)();
    // Holds functions rather than finished prefabs, so only the matching template is made and no
    // records are read for the others. Names must match a settings record's text exactly,
    // including case.
    static constexpr std::pair<std::string_view, Factory> kTemplates[] = {
        {"Explosion", ExplosionBurst},
        {"Sparks", SparkBurst},
        {"Player Shot", PlayerShot},
        {"Enemy Shot", EnemyShot},
        {"Small Asteroid", SmallAsteroid},
        {"Asteroid", BigAsteroid},
        {"Bomb", Bomb},
        {"Enemy Ship", EnemyShip},
        {"Fire Rate Bonus", FireRatePowerup},
        {"Spread Gun", GunPowerup},
        {"Health Bonus", HealthPowerup},
    };
    for (const auto& [known, make] : kTemplates) {
        if (known == name) {
            return make();
        }
    }
    return nullptr;
}

// "Asteroids" is read from "Mini Game/Spawners/Asteroids". Each call returns a new settings
// object, so callers that want to share one must pass the pointer on.
std::shared_ptr<SpawnerSettings> SpawnerRecord(const std::string& name) {
    return std::make_shared<SpawnerSettings>(
        ReadSpawnerSettings(kSpawnerRecords + name, TemplateNamed));
}

std::shared_ptr<const Prefab> ExplosionBurst() {
    return Burst("Explosion", 48, {160, 520}, {14, 34}, Color{1.0f, 0.72f, 0.32f, 1}, 0.8f);
}

std::shared_ptr<const Prefab> SparkBurst() {
    return Burst("Sparks", 14, {120, 320}, {6, 14}, Color{0.7f, 0.95f, 1, 1}, 0.4f);
}

std::shared_ptr<const Prefab> PlayerShot() {
    return Make("Player Shot", [](GameObject& go) {
        Picture(go, "mg_shot", kShotOrder);
        // Meets hazards and enemies only. Both list kPlayerShot in their own masks, which the
        // pairing needs as well.
        Body(go, Box(go, {44, 14}), kPlayerShot, kHazard | kEnemy);
        Damage(go, 10, -1, true, false, true);
        go.AddComponent<Missile>();
        // The bottom edge is left out, as these shots travel upwards.
        auto& mover = Mover(go, 1500, MoveController::TargetType::up,
                            MoveController::top | MoveController::bothSides);
        // Equal ends mean no spread, so every shot keeps the full 1500.
        mover.speedVariation = {1, 1};
        // Keeps the player's shots out of the global speed change that the other movers here leave
        // at its default.
        mover.useGlobalSpeedModifier = false;
        // A new burst prefab is made for every shot, but that is only a name and a closure; the
        // particles are created when it is played.
        Effect<ImpactFX>(go, SparkBurst(), "MG Spark", 0.45f, 12);
    });
}

std::shared_ptr<const Prefab> EnemyShot() {
    return Make("Enemy Shot", [](GameObject& go) {
        Picture(go, "mg_enemy_shot", kShotOrder);
        Body(go, Circle(go, 10), kEnemyShot, kShip | kGround);
        Damage(go, 10, 0, false, true);
        go.AddComponent<Missile>();
        auto& mover = Mover(go, 520, MoveController::TargetType::targetShip);
        // Spreads the speed of 520 between 468 and 572.
        mover.speedVariation = {0.9f, 1.1f};
        Effect<ImpactFX>(go, SparkBurst(), "MG Spark", 0.4f, 12);
        // Enemy shots list kGround in their mask, so they need a second, quieter effect for
        // landing.
        Effect<GroundHitFX>(go, SparkBurst(), "MG Spark", 0.3f, 12);
    });
}

std::shared_ptr<const Prefab> SmallAsteroid() {
    return Make("Small Asteroid", [](GameObject& go) {
        Picture(go, "mg_asteroid_small", kHazardOrder);
        Body(go, Circle(go, 27), kHazard, kShip | kPlayerShot | kGround);
        Damage(go, 10, 0, true, true);
        go.AddComponent<ScoreValue>().points = 5;
        go.AddComponent<Asteroid>();
        Mover(go, 300, MoveController::TargetType::leftRandomDown);
        Effect<ImpactFX>(go, ExplosionBurst(), "MG Explosion", 0.5f, 15);
        Effect<GroundHitFX>(go, ExplosionBurst(), "MG Ground Hit", 0.6f, 10);
    });
}

namespace {

// Both fragment spawners, in every asteroid built from one prefab, point to the same settings
// object, so a change made through one shows in all.
void FragmentSpawner(GameObject& parent, const std::string& name,
                     const std::shared_ptr<SpawnerSettings>& settings) {
    GameObject& go = GameObject::Create(name, &parent.transform());
    go.AddComponent<SingleShotSpawner>().spawnerSettings = settings;
}

}  // namespace

std::shared_ptr<const Prefab> BigAsteroid() {
    // Read once when the template is made, not once per asteroid; the closure's copy of the
    // pointer keeps the settings alive.
    auto fragments = SpawnerRecord(kFragmentsRecord);
    return Make("Asteroid", [fragments](GameObject& go) {
        Picture(go, "mg_asteroid", kHazardOrder);
        Body(go, Circle(go, 55), kHazard, kShip | kPlayerShot | kGround);
        Damage(go, 20, 0, true, true);
        go.AddComponent<ScoreValue>().points = 10;
        FragmentSpawner(go, "Fragments Left", fragments);
        FragmentSpawner(go, "Fragments Right", fragments);
        go.AddComponent<Asteroid>();
        auto& mover = Mover(go, 240, MoveController::TargetType::randomDown);
        mover.useSpawnerPosition = false;
        Effect<ImpactFX>(go, ExplosionBurst(), "MG Explosion", 0.7f, 15);
        Effect<GroundHitFX>(go, ExplosionBurst(), "MG Ground Hit", 0.8f, 10);
    });
}

// Hazards trade speed for weight: the small asteroid does 10 damage at speed 300, the big one 20
// at 240 and the bomb 30 at 160. Points rise the same way, 5, 10 and 25.
std::shared_ptr<const Prefab> Bomb() {
    return Make("Bomb", [](GameObject& go) {
        Picture(go, "mg_nuke", kHazardOrder);
        Body(go, Box(go, {70, 34}), kHazard, kShip | kPlayerShot | kGround);
        Damage(go, 30, 0, true, true);
        go.AddComponent<ScoreValue>().points = 25;
        go.AddComponent<Nuke>();
        auto& mover = Mover(go, 160, MoveController::TargetType::randomDown);
        mover.useSpawnerPosition = false;
        Effect<ImpactFX>(go, ExplosionBurst(), "MG Explosion", 0.8f, 10);
        Effect<GroundHitFX>(go, ExplosionBurst(), "MG Ground Hit", 1.0f, 5);
    });
}

namespace {

// Like a fragment spawner, but placed off the ship's centre and with a sound controller of its
// own.
void EnemyGun(GameObject& parent, const std::string& name, Vector3 at,
              const std::shared_ptr<SpawnerSettings>& settings) {
    GameObject& go = GameObject::Create(name, &parent.transform());
    go.transform().SetLocalPosition(at);
    go.AddComponent<SingleShotSpawner>().spawnerSettings = settings;
    go.AddComponent<SpawnerSoundController>();
}

}  // namespace

std::shared_ptr<const Prefab> EnemyShip() {
    auto guns = SpawnerRecord(kEnemyGunRecord);
    return Make("Enemy Ship", [guns](GameObject& go) {
        // At 11, with its bar at 12, the ship draws over the hazards at 10 and under the shots at
        // 20.
        Picture(go, "mg_enemy", kHazardOrder + 1);
        // The ground is not in the mask, so this template has no GroundHitFX.
        Body(go, Box(go, {130, 70}), kEnemy, kShip | kPlayerShot);
        Damage(go, 20, 0, true, true);
        go.AddComponent<ScoreValue>().points = 50;
        GameObject& bar = GameObject::Create("Health Bar", &go.transform());
        bar.transform().SetLocalPosition({0, 72, 0});
        bar.transform().SetLocalScale({2, 1, 1});
        // Made before MartianShip, which is given a pointer to it. The bar is a child of the ship,
        // so the two are removed together.
        auto& barSprite = Picture(bar, "mg_bar", kHazardOrder + 2);
        barSprite.color = Color{0, 1, 0, 1};
        EnemyGun(go, "Gun Left", {-45, -40, 0}, guns);
        EnemyGun(go, "Gun Right", {45, -40, 0}, guns);
        auto& ship = go.AddComponent<MartianShip>();
        ship.maxHealth = 100;
        ship.healthBar = &barSprite;
        // Takes the place of the shared mover, so no speed, target or destroyAt is set here.
        go.AddComponent<MartianMoveController>();
        Effect<ImpactFX>(go, ExplosionBurst(), "MG Explosion", 0.9f, 5);
    });
}

namespace {

// Kind alone decides what the pick-up grants. The rest is common: no damage, no score, no shake,
// and a mask of kShip only, so shots and the ground do not touch it.
template <class Kind>
std::shared_ptr<const Prefab> Powerup(const std::string& name, const std::string& sprite) {
    // The sprite's name is copied into the closure, because the reference parameter may not
    // outlive this call.
    return Make(name, [sprite](GameObject& go) {
        Picture(go, sprite, kShotOrder + 1);
        Body(go, Circle(go, 40), kPowerup, kShip);
        Damage(go, 0, 2, false, false);
        go.AddComponent<Kind>();
        auto& mover = Mover(go, 170, MoveController::TargetType::randomDown);
        mover.useSpawnerPosition = false;
        Effect<ImpactFX>(go, SparkBurst(), "MG Power Up", 0.8f, 0);
    });
}

}  // namespace

std::shared_ptr<const Prefab> FireRatePowerup() {
    return Powerup<FireRateBonus>("Fire Rate Bonus", "mg_power_fire");
}

// This text only names the prefab. Records find it through the key in TemplateNamed's table, so a
// rename has to cover both to keep them alike.
std::shared_ptr<const Prefab> GunPowerup() {
    return Powerup<GunTypePowerup>("Spread Gun", "mg_power_gun");
}

std::shared_ptr<const Prefab> HealthPowerup() {
    return Powerup<HealthBonus>("Health Bonus", "mg_power_health");
}

}  // namespace minigame_content
