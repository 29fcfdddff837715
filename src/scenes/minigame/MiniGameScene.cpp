/*
 * Registers and assembles the mini-game's scene: the camera, the field with its starfield, ship,
 * ground and spawners, the controller and the interface. All of it is created between
 * World::BeginConstruction and World::EndConstruction, so components can be wired through plain
 * fields before they wake. The ship, ground and spawners are children of the field object, while
 * the camera and the controller stand beside it. Spawner and ship settings are read from records,
 * which name the templates to release.
 */
#include "scenes/minigame/MiniGameScene.h"

#include "minigame/CameraShake.h"
#include "minigame/Damager.h"
#include "minigame/Hazards.h"
#include "minigame/MartianMoveController.h"
#include "minigame/MiniGame.h"
#include "minigame/MiniGameController.h"
#include "minigame/MiniGameRecords.h"
#include "minigame/MiniGameRoutines.h"
#include "minigame/SceneContentsHolder.h"
#include "minigame/Ship.h"
#include "minigame/Spawner.h"
#include "minigame/SpawnerSoundController.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "scenes/minigame/MiniGameInterface.h"
#include "scenes/minigame/MiniGameTemplates.h"
#include "ui/FlashSprite.h"

using namespace Brisko::MiniGame;
using namespace minigame_content;

namespace {

constexpr Color kSpace{0.01f, 0.01f, 0.04f, 1};

// The name is both the object's name and the key of its settings record, so renaming a spawner
// needs a record of the same name.
Spawner& AddSpawner(Transform& parent, const char* name, Vector3 at) {
    GameObject& go = GameObject::Create(name, &parent);
    go.transform().SetLocalPosition(at);
    auto& spawner = go.AddComponent<Spawner>();
    spawner.spawnerSettings = SpawnerRecord(name);
    return spawner;
}

// Kind picks the firing behaviour and the name picks the settings record. The gun object stays at
// the ship's origin; only its spawn points are offset.
template <class Kind>
Kind& AddGun(GameObject& ship, const char* name, std::vector<Vector3> points) {
    GameObject& go = GameObject::Create(name, &ship.transform());
    auto& gun = go.AddComponent<Kind>();
    gun.spawnerSettings = SpawnerRecord(name);
    gun.spawnPoints = std::move(points);
    go.AddComponent<SpawnerSoundController>();
    return gun;
}

void BuildShip(Transform& field) {
    GameObject& go = GameObject::Create("Ship", &field);
    auto& sprite = go.AddComponent<SpriteRenderer>();
    sprite.sprite = WorldSprite("mg_ship");
    sprite.sortingOrder = 30;
    auto& body = go.AddComponent<Rigidbody2D>();
    body.SetGravityScale(0);
    body.SetFixedRotation(true);
    auto& box = go.AddComponent<BoxCollider2D>();
    box.size = {100, 110};
    // A trigger reports overlaps without the two bodies pushing each other.
    box.isTrigger = true;
    box.categoryBits = kShip;
    // Both masks must agree for a meeting. An enemy shot lists kShip and the ship lists
    // kEnemyShot, so they meet; kPlayerShot is absent here, so the ship's own shots pass through
    // it.
    box.maskBits = kEnemyShot | kHazard | kEnemy | kPowerup;
    auto& damager = go.AddComponent<Damager>();
    damager.damage = 0;
    damager.priority = 1;
    damager.affectsScore = false;
    damager.causesShake = false;
    auto& flash = go.AddComponent<FlashSprite>();
    flash.flashColour = Color{1, 0.35f, 0.35f, 1};
    flash.repeats = 3;
    flash.flashInterval = 0.08f;

    GameObject& bar = GameObject::Create("Health Bar", &go.transform());
    bar.transform().SetLocalPosition({0, -86, 0});
    bar.transform().SetLocalScale({1.8f, 1, 1});
    auto& barSprite = bar.AddComponent<SpriteRenderer>();
    barSprite.sprite = WorldSprite("mg_bar");
    barSprite.sortingOrder = 31;
    bar.AddComponent<HealthBar>();

    auto& ship = go.AddComponent<Ship>();
    ship.defaultSettings = ReadShipSettings(kShipRecord, TemplateNamed);
    ship.spawnSFX = LoadMiniGameClip("MG Ship Arrives");
    // The order matters: the spread gun must stay at index 1, where the cast below looks for it.
    ship.guns = {
        &AddGun<Spawner>(go, "Gun Single", {{0, 80, 0}}),
        &AddGun<MultiShotSpawner>(go, "Gun Spread", {{0, 84, 0}, {-42, 60, 0}, {42, 60, 0}}),
    };
    // The list holds the guns by a common type, so the cast recovers sideShotScalePercent. With
    // another kind of gun at index 1 it yields null and the side shots keep their default scale.
    if (auto* spread = dynamic_cast<MultiShotSpawner*>(ship.guns[1].Get())) {
        spread->sideShotScalePercent = 80;
    }
    auto& mover = go.AddComponent<ShipMoveController>();
    // Copied once at build time; a later change to defaultSettings does not reach the mover
    // through this line.
    mover.shipSpeed = ship.defaultSettings.speed;
}

void BuildGround(Transform& field) {
    GameObject& go = GameObject::Create("Ground", &field);
    // The centre is at -928 and the box is 64 high, so the ground spans -960 to -896.
    go.transform().SetLocalPosition({0, -960 + 32, 0});
    // Stretches the 256 unit width to 1080. The collider below is sized before this scale, hence
    // its 256.
    go.transform().SetLocalScale({1080.0f / 256.0f, 1, 1});
    auto& sprite = go.AddComponent<SpriteRenderer>();
    sprite.sprite = WorldSprite("mg_ground");
    sprite.sortingOrder = 5;
    // No body of its own: the shape makes a static one, and moving objects meet it.
    auto& box = go.AddComponent<BoxCollider2D>();
    box.size = {256, 64};
    box.isTrigger = true;
    box.categoryBits = kGround;
    // Power-ups and the player's shots are left out, so they pass through the ground.
    box.maskBits = kEnemyShot | kHazard;
    auto& damager = go.AddComponent<Damager>();
    damager.damage = 0;
    damager.priority = 3;
    damager.affectsScore = false;
    damager.causesShake = false;
    go.AddComponent<Ground>().persistant = true;
}

void BuildSpawners(Transform& field) {
    AddSpawner(field, "Asteroids", {0, 1060, 0});
    AddSpawner(field, "Bombs", {0, 1040, 0});
    AddSpawner(field, "Raiders", {0, 640, 0});
    AddSpawner(field, "Power-ups", {0, 1040, 0});
}

}  // namespace

void BuildMiniGameScene(Scene& scene) {
    // The whole scene exists before any component wakes, as when a scene file loads.
    World::BeginConstruction();
    GameObject& cameraObject = GameObject::Create("Mini Game Camera", scene);
    // Looking along z from -10 with clip planes at 0.1 and 100, the camera sees depths from -9.9
    // to 90, which takes in the field at 0 and the stars at 5.
    cameraObject.transform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.orthographic = true;
    camera.backgroundColor = kSpace;
    camera.depth = 10;
    camera.nearClipPlane = 0.1f;
    camera.farClipPlane = 100;
    auto& shake = cameraObject.AddComponent<CameraShake>();
    // Starts switched off; the holder below keeps the pointer through which it can be switched on.
    shake.SetEnabled(false);

    GameObject& field = GameObject::Create("Scene Contents", scene);
    auto& holder = field.AddComponent<SceneContentsHolder>();
    holder.miniGameCamera = &camera;
    holder.cameraShaker = &shake;
    field.AddComponent<MiniGameRoutines>();

    GameObject& stars = GameObject::Create("Starfield", &field.transform());
    stars.transform().SetLocalPosition({0, 0, 5});
    stars.transform().SetLocalScale({2, 2, 1});
    auto& starSprite = stars.AddComponent<SpriteRenderer>();
    starSprite.sprite = WorldSprite("mg_stars");
    // Behind the ground at 5, the hazards at 10 and the ship at 30.
    starSprite.sortingOrder = -10;

    GameObject::Create("Mini Game Controller", scene).AddComponent<MiniGameController>();
    BuildShip(field.transform());
    BuildGround(field.transform());
    BuildSpawners(field.transform());
    BuildMiniGameInterface(scene);
    // Must be reached on every path: a return added above would leave the world in construction.
    World::EndConstruction();
}

// Only stores the builder under the scene's name. Nothing is created until that scene is loaded,
// so this has to run first.
void RegisterMiniGameScene() {
    SceneManager::RegisterScene(MiniGame::kSceneName, BuildMiniGameScene);
}
