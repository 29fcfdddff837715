#pragma once
// Every object of the mini-game that can be hit, and the rule of what happens in a contact.

#include "minigame/IPoolItem.h"
#include "platform/engine/Ref.h"
#include "platform/physics2d/Physics2D.h"

class Rigidbody2D;
class SpriteRenderer;

namespace Brisko::MiniGame {

class Damager;
class GroundHitFX;
class ImpactFX;

/// Base of asteroids, enemy ships, bombs, shots, power-ups, the ground and the player's ship.
///
/// A contact is reported to each of its two objects; on its own report, an object A that
/// touches B: does nothing without a damager or while the player's ship is dead (its fly-in
/// included); leaves the contact to B when B's damager has the lower priority; explodes when
/// its damager does at least 1 damage; and hands its damager to B's `HandleDamage`.
class MiniGameObject : public IPoolItem, public ITriggerHandler2D {
public:
    Ref<Rigidbody2D> RBody2D;
    Ref<SpriteRenderer> sprite;
    /// Survives the screen clearing after the ship is lost.
    bool persistant = false;
    Ref<ImpactFX> impactFX;
    Ref<GroundHitFX> groundHitFX;
    Ref<Damager> damager;

    /// Hit by `d`: explodes, and scores its points when `d` affects the score.
    virtual void HandleDamage(Damager& d);
    /// Leaves play with its effect (`other` is what hit it, if anything).
    virtual void ExplodeThis(Damager* other);
    /// The ground-hit effect when `d` belongs to the ground, else the impact effect.
    virtual void DoFX(Damager* d);
    void Activate() override;
    /// Switches off and goes back to its spawner's pool.
    virtual void Deactivate();

    /// A spin in degrees per second from [min, max): 60 when the draw is slower than 20,
    /// otherwise three times the draw.
    static float GetRandomRotationSpeed(int min, int max);

    void OnTriggerEnter2D(Collider2D& other) override;

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }
};

}  // namespace Brisko::MiniGame
