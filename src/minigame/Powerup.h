#pragma once
// Power-ups: picked up by the ship, they change it for a while.

#include "minigame/MiniGameObject.h"
#include "platform/engine/Event.h"

namespace Brisko::MiniGame {

class Ship;

/// Hit by something with a damager (the ship's touch): plays its effect, leaves play and
/// raises `onCollected`, on which the ship applies `DoEffect`.
class Powerup : public MiniGameObject {
public:
    static inline Event<Powerup&, Damager&> onCollected{ClassWideEvent{}};

    void HandleDamage(Damager& d) override;
    virtual void DoEffect(Ship& ship, Damager& damager) = 0;
};

/// The active gun fires twice as often for `duration` seconds.
class FireRateBonus final : public Powerup {
public:
    float rateMultiplier = 2;
    float duration = 20;
    void DoEffect(Ship& ship, Damager& damager) override;
};

/// The ship fires gun `gunType` for `duration` seconds.
class GunTypePowerup final : public Powerup {
public:
    int gunType = 1;
    float duration = 20;
    void DoEffect(Ship& ship, Damager& damager) override;
};

/// Health back by a share of the default, up to the default.
class HealthBonus final : public Powerup {
public:
    float healthBonusPercent = 50;
    void DoEffect(Ship& ship, Damager& damager) override;
};

}  // namespace Brisko::MiniGame
