/*
 * Runs the player's ship from fly-in to explosion. Spawn places it above the field and a tween
 * brings it down; health is restored only on arrival, so until then it counts as dead. Hits go
 * through HandleDamage to the run's settings, whose class-wide health event comes back to
 * OnHealthChanged to hide the ship and show the explosion. Update keeps the active gun in step
 * with any gun-type override.
 */
#include "minigame/Ship.h"

#include <fmt/format.h>

#include "audio/SoundManager.h"
#include "minigame/BehaviourModifier.h"
#include "minigame/CameraShake.h"
#include "minigame/Damager.h"
#include "minigame/MiniGame.h"
#include "minigame/MiniGameBestScore.h"
#include "minigame/Powerup.h"
#include "minigame/SceneContentsHolder.h"
#include "minigame/Spawner.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/tween/TransformTween.h"
#include "platform/tween/Tween.h"
#include "ui/FlashSprite.h"

namespace Brisko::MiniGame {

using Holder = SceneContentsHolder;

namespace {
const ClassStateReset kReset{[] { Ship::Instance.Reset(); }};
constexpr float kLaterSpawnDelay = 2;
constexpr float kFlyInSeconds = 2;
}  // namespace

void Ship::Awake() {
    Instance = this;
    MiniGameObject::Awake();
    persistant = true;
    // Both events are class-wide and both handlers capture this ship, so the tokens are kept for
    // OnDestroy to unsubscribe.
    _healthChanged = ShipSettings::HealthChanged.Subscribe(
        [this](int health, bool byDamage) { OnHealthChanged(health, byDamage); });
    _collected = Powerup::onCollected.Subscribe(
        [this](Powerup& powerup, Damager& damager) { powerup.DoEffect(*this, damager); });
    flasher = gameObject().GetComponentInChildren<FlashSprite>(true);
}

void Ship::OnDestroy() {
    ShipSettings::HealthChanged.Unsubscribe(_healthChanged);
    Powerup::onCollected.Unsubscribe(_collected);
    if (Instance == this) {
        Instance.Reset();
    }
}

void Ship::Start() {
    // The explosion is created once and kept inactive until the ship is lost. It hangs below the
    // scene holder rather than the ship.
    if (defaultSettings.explosionTemplate) {
        Transform* holder = Holder::Instance ? &Holder::Instance->transform() : nullptr;
        GameObject& explosion = Instantiate(*defaultSettings.explosionTemplate, holder);
        explosion.SetActive(false);
        explosionVFX = explosion.GetComponentInChildren<ParticleSystem>(true);
    }
    Reset();
    SetShown(false);
    BehaviourModifier::Prepare<GunTypeOverride>(gameObject());
    for (const Ref<Spawner>& gun : guns) {
        if (gun) {
            BehaviourModifier::Prepare<SpawnRateModifier>(gun->gameObject());
        }
    }
}

// Sprite height times local scale times the vertical resolution factor. Without a sprite it is 0,
// and the spawn and resting positions then keep only their margins.
float Ship::shipHeight() const {
    const SpriteRenderer* s = sprite.Get();
    float height = s != nullptr ? s->size().y * transform().localScale().y : 0;
    return height * Holder::resolutionModifier.y;
}

bool Ship::shown() const {
    const SpriteRenderer* s = sprite.Get();
    return s != nullptr && s->enabled();
}

void Ship::SetShown(bool shown) {
    if (SpriteRenderer* s = sprite.Get()) {
        s->SetEnabled(shown);
    }
}

void Ship::Reset() {
    // The best score is read first because the next assignment overwrites the whole runtime copy,
    // best score included.
    const float best = std::max(runtimeSettings.hiScore, StoredBestScore());
    runtimeSettings = defaultSettings;
    runtimeSettings.hiScore = std::max(runtimeSettings.hiScore, best);
    // The copy arrives with the default health, so it is cleared here; score changes and health
    // bonuses are ignored until the fly-in ends.
    runtimeSettings.ZeroHealth();
    // A fresh copy announces itself a frame later, so every label shows the new run.
    DelayedCall::SkipFrames(
        1,
        [self = Ref<Ship>(this)] {
            // The ship may be destroyed during the skipped frame, hence the reference and its
            // check.
            if (self) {
                self->runtimeSettings.Announce();
            }
        },
        this);
}

void Ship::RecordFinalScore() {
    if (runtimeSettings.RecordBest()) {
        StoreBestScore(runtimeSettings.hiScore);
    }
}

void Ship::TakeBestScore(float best) {
    if (best > runtimeSettings.hiScore) {
        runtimeSettings.hiScore = best;
        StoreBestScore(best);
    }
}

void Ship::ResetHealth() {
    runtimeSettings.SetHealth(defaultSettings);
}

void Ship::MoveToSpawnPos() {
    Vector3 p = transform().position();
    // With the top at 960, a ship 200 high and a scale of 1, y is 960 + 100 + 20 = 1080, which
    // leaves its lower edge 20 above the field.
    transform().SetPosition({0, Holder::top + halfShipHeight() + Holder::ScaledYPos(20), p.z});
}

void Ship::Spawn(std::function<void()> callback) {
    MoveToSpawnPos();
    SetShown(true);
    StartCoroutine(SpawnRoutine(this, std::move(callback)));
}

// Static, with the ship passed as a reference, so the routine can notice after its wait that the
// ship has gone.
Routine Ship::SpawnRoutine(Ref<Ship> ship, std::function<void()> callback) {
    co_await WaitSeconds{ship->runtimeSettings.spawnDelay};
    if (!ship) {
        co_return;
    }
    // The authored delay serves the first fly-in only; Reset brings it back by copying the
    // defaults.
    ship->runtimeSettings.spawnDelay = kLaterSpawnDelay;
    if (ship->spawnSFX) {
        Sound::SoundManager::PlaySFX(ship->spawnSFX, 2.0f);
    }
    // The resting place leaves a gap of 40 reference pixels under the ship: with the bottom at
    // -960 and half a height of 100, y is -820.
    float y = Holder::bottom + ship->halfShipHeight() + Holder::ScaledYPos(40);
    TransformTween::MoveY(ship->transform(), y, kFlyInSeconds).OnComplete([ship, callback] {
        if (!ship) {
            return;
        }
        // Health is restored before the callback, so the callback meets a live ship.
        ship->runtimeSettings.SetHealth(ship->defaultSettings);
        if (callback) {
            callback();
        }
    });
}

Ref<Spawner> Ship::gun() const {
    if (activeGunIndex < 0 || activeGunIndex >= static_cast<int>(guns.size())) {
        return nullptr;
    }
    return guns[static_cast<size_t>(activeGunIndex)];
}

void Ship::SwitchGun(int index) {
    // The index is stored first because gun() below reads it. An index outside the list leaves
    // every gun inactive.
    activeGunIndex = index;
    for (const Ref<Spawner>& g : guns) {
        if (g) {
            g->Deactivate();
        }
    }
    if (Spawner* chosen = gun().Get()) {
        chosen->Activate();
    }
}

void Ship::Update() {
    // No gun is chosen until gun 0 reports itself initialised.
    if (guns.empty() || !guns[0] || !guns[0]->initialised) {
        return;
    }
    const auto* override = BehaviourModifier::Active<GunTypeOverride>(gameObject());
    if (override != nullptr) {
        const bool known =
            override->gunType >= 0 && override->gunType < static_cast<int>(guns.size());
        if (!known) {
            // Remembering the override limits the warning to one instead of one per frame. An
            // unknown gun type then falls through to the default gun below.
            if (_warnedOverride != override) {
                _warnedOverride = override;
                Log::Warning(fmt::format("Ship: gun type {} is not one of its {} guns; ignored",
                                         override->gunType, guns.size()));
            }
        } else if (override->gunType != activeGunIndex) {
            SwitchGun(override->gunType);
            if (Spawner* chosen = gun().Get()) {
                // The next spawn time becomes now, so time left over from the gun's earlier use
                // does not hold it back.
                chosen->runtimeSettings.nextSpawnTime = Time::time();
            }
            return;
        } else {
            return;
        }
    }
    // Reached without a usable override: returns to gun 0 when one ends, and also makes the first
    // switch from -1.
    if (activeGunIndex != 0) {
        SwitchGun(0);
    }
}

void Ship::OnHealthChanged(int health, bool causedByDamage) {
    // Reset and Announce report 0 health without the damage flag, so a new run does not set off
    // the explosion.
    if (health > 0 || !causedByDamage) {
        return;
    }
    SetShown(false);
    if (explosionVFX) {
        // The callback holds its own reference, as the effect's object may be gone when the
        // particles finish.
        Ref<GameObject> object = &explosionVFX->gameObject();
        MiniGame::ShowParticles(explosionVFX, transform().position(), [object] {
            if (object) {
                object->SetActive(false);
            }
        });
    }
}

void Ship::HandleDamage(Damager& d) {
    // Harmless contacts end here, with no loss of points, shake or flash.
    if (d.damage < 1) {
        return;
    }
    // Points are taken before health, since ChangeScore ignores a dead ship; a fatal hit therefore
    // still costs its points.
    if (auto* value = d.gameObject().GetComponent<ScoreValue>()) {
        runtimeSettings.ChangeScore(-value->points);
    }
    if (d.causesShake && Holder::Instance) {
        if (CameraShake* shaker = Holder::Instance->cameraShaker.Get()) {
            // The second value follows the screen: at the reference resolution it is about 1.414 *
            // 6 = 8.5.
            shaker->Shake(1, glm::length(Holder::resolutionModifier) * 6, 1);
        }
    }
    if (FlashSprite* flash = flasher.Get()) {
        flash->Flash();
    }
    if (runtimeSettings.shipHitSFX) {
        Sound::SoundManager::PlaySFX(runtimeSettings.shipHitSFX, 0.75f);
    }
    runtimeSettings.ReduceHealth(d.damage);
}

}  // namespace Brisko::MiniGame
