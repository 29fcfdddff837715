/*
 * Turns a pick-up into a change of the ship: a hit deactivates the power-up and raises the event,
 * and the subclass's DoEffect then alters the gun or health.
 */
#include "minigame/Powerup.h"

#include "minigame/BehaviourModifier.h"
#include "minigame/Ship.h"
#include "minigame/Spawner.h"
#include "platform/engine/GameObject.h"

namespace Brisko::MiniGame {

void Powerup::HandleDamage(Damager& d) {
    DoFX(&d);
    Deactivate();
    onCollected.Raise(*this, d);
}

void FireRateBonus::DoEffect(Ship& ship, Damager&) {
    if (Spawner* gun = ship.gun().Get()) {
        SpawnRateModifier::Add(gun->gameObject(), rateMultiplier, duration);
    }
}

void GunTypePowerup::DoEffect(Ship& ship, Damager&) {
    GunTypeOverride::Add(ship.gameObject(), gunType, duration);
}

void HealthBonus::DoEffect(Ship& ship, Damager&) {
    const int full = ship.defaultSettings.GetHealth();
    // The cast drops the fraction: a default of 75 at 50 percent gives 37.
    const int amount = static_cast<int>(static_cast<float>(full) / 100.0f * healthBonusPercent);
    ship.runtimeSettings.AddHealth(amount, full);
}

}  // namespace Brisko::MiniGame
