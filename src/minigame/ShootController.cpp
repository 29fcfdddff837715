/*
 * Fires shots from a fixed pool on a timer that follows the time played. Start fills the pool,
 * Update calls the subclass's FireMissile when the delay is over, and TakeMissile moves a shot to
 * the active list until ReturnToPool brings it back. The ship's version plays its sound at once,
 * while the Martian one aims at the ship and delays the sound.
 */
#include "minigame/ShootController.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundManager.h"
#include "minigame/MiniGameController.h"
#include "minigame/MiniGameObject.h"
#include "minigame/SceneContentsHolder.h"
#include "minigame/Ship.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics2d/Physics2D.h"

namespace Brisko::MiniGame {

namespace {

bool ShipAlive() {
    const Ship* ship = Ship::Instance.Get();
    return ship != nullptr && ship->runtimeSettings.GetHealth() > 0;
}

}  // namespace

float ShootController::NextDelay() const {
    const float t = MiniGameController::NormalisedTimePlayed();
    const Vector2& range = fireDelayMultiplierRange;
    // Interpolates the multiplier across the range: a delay of 2, a range of 1 to 0.5 and t at 0.5
    // give 2 * 0.75 = 1.5 seconds.
    return _fireDelay * (range.x + (range.y - range.x) * t);
}

void ShootController::Start() {
    if (const Ship* ship = Ship::Instance.Get()) {
        destroyPoint = ship->GetDestroyPointBottom();
    }
    nextFireTime = Time::time() + NextDelay();
    // The pool stays empty on this path, so TakeMissile returns null and FireMissile ends before
    // it reads the gun settings.
    if (!gunSettings || !gunSettings->missileTemplate) {
        Log::Error(name() + " has no shot to fire; it stays silent");
        return;
    }
    Transform* holder =
        SceneContentsHolder::Instance ? &SceneContentsHolder::Instance->transform() : nullptr;
    pool.reserve(kPoolSize);
    activeMissiles.reserve(kPoolSize);
    for (int i = 0; i < kPoolSize; ++i) {
        GameObject& shot = Instantiate(*gunSettings->missileTemplate, holder);
        auto* missile = shot.GetComponent<MiniGameObject>();
        if (missile == nullptr) {
            Log::Error(gunSettings->missileTemplate->name + " is not a mini-game object");
            Destroy(shot);
            return;
        }
        missile->SetShooter(this);
        shot.SetActive(false);
        pool.emplace_back(missile);
    }
}

void ShootController::Update() {
    // The timer is left alone while firing is off or the ship is dead, so an overdue shot leaves
    // on the first frame that allows it.
    if (!autoFire || !ShipAlive() || Time::time() < nextFireTime) {
        return;
    }
    // Counted from now rather than from the missed time, so a long wait is not made up with a
    // burst.
    nextFireTime = Time::time() + NextDelay();
    FireMissile();
}

Vector3 ShootController::FirePosition() const {
    const GameObject* point = firePoint.Get();
    return point != nullptr ? point->transform().position() : transform().position();
}

MiniGameObject* ShootController::TakeMissile() {
    if (pool.empty()) {
        return nullptr;
    }
    const auto index = static_cast<size_t>(Random::Range(0, static_cast<int>(pool.size())));
    Ref<MiniGameObject> missile = pool[index];
    // The last entry fills the gap, which avoids shifting the rest; order is irrelevant because
    // the pick is random.
    pool[index] = pool.back();
    pool.pop_back();
    if (!missile) {
        return nullptr;  // went with its scene
    }
    activeMissiles.push_back(missile);
    // Placed before activation, so the shot is already at the fire point when it is enabled.
    missile->transform().SetPosition(FirePosition());
    missile->gameObject().SetActive(true);
    return missile.Get();
}

void ShootController::ReturnToPool(MiniGameObject& missile) {
    auto out =
        std::find(activeMissiles.begin(), activeMissiles.end(), Ref<MiniGameObject>(missile));
    // A shot that is not active is ignored, so returning it twice cannot put it in the pool twice.
    if (out == activeMissiles.end()) {
        return;
    }
    *out = activeMissiles.back();
    activeMissiles.pop_back();
    pool.emplace_back(missile);
    missile.gameObject().SetActive(false);
}

void ShipShootController::FireMissile() {
    if (TakeMissile() == nullptr) {
        return;
    }
    Sound::SoundManager::PlaySFX(gunSettings->fireSFX, 1.0f, 0, true);
}

void MartianShootController::FireMissile() {
    MiniGameObject* missile = TakeMissile();
    if (missile == nullptr) {
        return;
    }
    if (const Ship* ship = Ship::Instance.Get()) {
        const Vector3 from = missile->transform().position();
        const Vector3 to = ship->transform().position();
        // The factor turns radians into degrees. A ship straight below the shot gives -90, which
        // points the shot's x-axis down.
        const float angle = std::atan2(to.y - from.y, to.x - from.x) * 57.29578f;
        missile->transform().SetRotation(QuaternionAngleAxis(angle, Vectors::forward));
    }
    if (gunSettings->fireSFX) {
        // Fired at step 40, the sound plays on the first update that finds the count at 41 or
        // more.
        _soundAfterStep = Physics2D::stepCount();
    }
}

void MartianShootController::Update() {
    // The sound waits for the physics to have the shot in place, as the shot's own launch does.
    if (_soundAfterStep >= 0 && Physics2D::stepCount() > _soundAfterStep) {
        // Back to -1, meaning no sound is waiting, so it plays once.
        _soundAfterStep = -1;
        Sound::SoundManager::PlaySFX(gunSettings->fireSFX, 1.0f, 0, true);
    }
    ShootController::Update();
}

}  // namespace Brisko::MiniGame
