#pragma once
// The mini-game's templates: the shots, hazards, enemies and power-ups its spawners release,
// and the bursts its effects play. Every value here is content, tuned so a first game lasts a
// minute or three and the difficulty clock is felt.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "minigame/SpawnerSettings.h"

struct Prefab;
struct Sprite;

namespace minigame_content {

/// Collision kinds: two shapes meet only when each one's mask holds the other's kind.
enum Category : uint16_t {
    kShip = 0x0001,
    kPlayerShot = 0x0002,
    kEnemyShot = 0x0004,
    kHazard = 0x0008,
    kEnemy = 0x0010,
    kPowerup = 0x0020,
    kGround = 0x0040,
};

/// A picture of the interface art drawn in the mini-game's world (one unit per pixel at the
/// reference resolution); null when the art lacks it.
std::shared_ptr<Sprite> WorldSprite(const std::string& name);

/// Where the spawners' settings records live, and the records the templates read.
inline const std::string kSpawnerRecords = "Mini Game/Spawners/";
inline const std::string kFragmentsRecord = "Asteroid Fragments";
inline const std::string kEnemyGunRecord = "Enemy Gun";
/// The ship's settings record.
inline const std::string kShipRecord = "Mini Game/Ship Settings";

/// The template a settings record names (a fresh one per call), or null for an unknown name.
std::shared_ptr<const Prefab> TemplateNamed(std::string_view name);
/// The spawner settings record `kSpawnerRecords` + `name`, its templates resolved.
std::shared_ptr<Brisko::MiniGame::SpawnerSettings> SpawnerRecord(const std::string& name);

std::shared_ptr<const Prefab> ExplosionBurst();
std::shared_ptr<const Prefab> SparkBurst();
std::shared_ptr<const Prefab> PlayerShot();
std::shared_ptr<const Prefab> EnemyShot();
std::shared_ptr<const Prefab> SmallAsteroid();
std::shared_ptr<const Prefab> BigAsteroid();
std::shared_ptr<const Prefab> Bomb();
std::shared_ptr<const Prefab> EnemyShip();
std::shared_ptr<const Prefab> FireRatePowerup();
std::shared_ptr<const Prefab> GunPowerup();
std::shared_ptr<const Prefab> HealthPowerup();

}  // namespace minigame_content
