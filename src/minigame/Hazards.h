#pragma once
// The things that come down at the player: asteroids, enemy ships, bombs, and every shot.

#include <vector>

#include "minigame/MiniGameObject.h"

namespace Brisko::MiniGame {

class SingleShotSpawner;

/// Spins as it falls; destroyed by a damager that causes fragments, it releases one fragment
/// down to the left and one down to the right from its fragment spawners.
class Asteroid final : public MiniGameObject {
public:
    /// Its child single-shot spawners (inactive ones too), in hierarchy order.
    std::vector<Ref<SingleShotSpawner>> fragmentSpawners;

    void Activate() override;
    void ExplodeThis(Damager* other) override;

protected:
    void Awake() override;
};

/// An enemy ship with a health bar; it explodes (and scores) only when its health runs out.
class MartianShip final : public MiniGameObject {
public:
    int maxHealth = 100;
    Ref<SpriteRenderer> healthBar;
    float health = 100;

    void Activate() override;
    void HandleDamage(Damager& d) override;

protected:
    void Awake() override;

private:
    void UpdateBar();
    float _barScaleX = 1;
};

/// A bomb: shot down it only explodes; reaching the ground it costs the ship its points and
/// its damage.
class Nuke final : public MiniGameObject {
public:
    void ExplodeThis(Damager* other) override;
};

/// A shot (the player's or an enemy's).
class Missile final : public MiniGameObject {};

/// The ground along the bottom: never explodes; what reaches it costs the ship its points.
class Ground final : public MiniGameObject {
public:
    void HandleDamage(Damager& d) override;
};

}  // namespace Brisko::MiniGame
