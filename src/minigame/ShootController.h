#pragma once
// A self-contained way of firing: a shooter keeps its own 30 shots and fires one on a timer
// that quickens with the difficulty clock.

#include <cstdint>
#include <memory>
#include <vector>

#include "minigame/GunSettings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class GameObject;

namespace Brisko::MiniGame {

class MiniGameObject;

/// Fires while the player's ship is alive and `autoFire` is set, every `_fireDelay` seconds
/// times a factor that moves from `fireDelayMultiplierRange.x` to `.y` over the difficulty
/// clock. Its shots go back to its pool when they explode or leave the screen.
class ShootController : public Component {
public:
    static constexpr int kPoolSize = 30;

    std::shared_ptr<GunSettings> gunSettings;
    /// Where shots leave (this object when unset).
    Ref<GameObject> firePoint;
    /// The bottom of the player's ship, taken on the first frame.
    Ref<GameObject> destroyPoint;
    float nextFireTime = 0;
    bool autoFire = true;
    float _fireDelay = 1;
    Vector2 fireDelayMultiplierRange{1, 0.25f};
    std::vector<Ref<MiniGameObject>> pool;
    std::vector<Ref<MiniGameObject>> activeMissiles;

    /// Releases one shot (nothing when all 30 are out).
    virtual void FireMissile() = 0;
    /// Takes `missile` back and hides it; a shot that is not out is left alone.
    void ReturnToPool(MiniGameObject& missile);

protected:
    void Start() override;
    void Update() override;
    bool WantsFrameCallbacks() const override { return true; }

    /// A random idle shot, moved to the active list and shown at the fire point; null when
    /// the pool is empty.
    MiniGameObject* TakeMissile();
    Vector3 FirePosition() const;

private:
    float NextDelay() const;
};

/// The player's kind: the shot leaves the fire point with the gun's sound.
class ShipShootController final : public ShootController {
public:
    void FireMissile() override;
};

/// The enemies' kind: the shot is turned towards the player's ship, and its sound plays once
/// the physics has stepped with it in place.
class MartianShootController final : public ShootController {
public:
    void FireMissile() override;

protected:
    void Update() override;

private:
    // The physics step count at the last shot, or -1 when no sound is owed.
    int64_t _soundAfterStep = -1;
};

}  // namespace Brisko::MiniGame
