/*
 * Gives each kind of hazard its own answer to being released, damaged and exploded, on top of the
 * shared MiniGameObject behaviour. Asteroids release fragments, enemy ships absorb damage until
 * their health is gone, and bombs and the ground take points from the ship. The ship is reached
 * through Ship::Instance, and the penalties are skipped when there is none.
 */
#include "minigame/Hazards.h"

#include <algorithm>
#include <cmath>

#include "minigame/Damager.h"
#include "minigame/MoveController.h"
#include "minigame/Ship.h"
#include "minigame/Spawner.h"
#include "platform/engine/GameObject.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace Brisko::MiniGame {

void Asteroid::Awake() {
    MiniGameObject::Awake();
    fragmentSpawners.clear();
    for (SingleShotSpawner* s : gameObject().GetComponentsInChildren<SingleShotSpawner>(true)) {
        // A spawner on the asteroid's own object is left out; only those on child objects release
        // fragments.
        if (&s->gameObject() != &gameObject()) {
            fragmentSpawners.emplace_back(s);
        }
    }
}

void Asteroid::Activate() {
    MiniGameObject::Activate();
    if (Rigidbody2D* body = RBody2D.Get()) {
        body->SetAngularVelocity(GetRandomRotationSpeed(-50, 50));
    }
}

void Asteroid::ExplodeThis(Damager* other) {
    MiniGameObject::ExplodeThis(other);
    if (other == nullptr || !other->causesFragments || fragmentSpawners.empty()) {
        return;
    }
    // The fragments' pools sit under the play field, so they fly on after this one is gone;
    // they start where the asteroid broke up.
    const Vector3 at = transform().position();
    const MoveController::TargetType targets[] = {MoveController::TargetType::leftRandomDown,
                                                  MoveController::TargetType::rightRandomDown};
    // The first spawner sends its fragment left and the second right. With one spawner only the
    // left fragment appears, and a third is ignored.
    for (size_t i = 0; i < 2 && i < fragmentSpawners.size(); ++i) {
        if (SingleShotSpawner* spawner = fragmentSpawners[i].Get()) {
            spawner->transform().SetPosition(at);
            spawner->SpawnItem(targets[i]);
        }
    }
}

void MartianShip::Awake() {
    MiniGameObject::Awake();
    // The bar's authored width is kept as the full-health width, because UpdateBar overwrites the
    // scale from then on.
    if (SpriteRenderer* bar = healthBar.Get()) {
        _barScaleX = bar->transform().localScale().x;
    }
}

// A ship coming out of the pool again starts with full health, a full bar and a fresh movement
// cycle, whatever state it was in when it went back.
void MartianShip::Activate() {
    MiniGameObject::Activate();
    health = static_cast<float>(maxHealth);
    UpdateBar();
    if (auto* mover = gameObject().GetComponent<MoveController>()) {
        mover->Reset();
    }
}

void MartianShip::HandleDamage(Damager& d) {
    // Health stays within 0 and maxHealth: 30 left and 50 damage gives 0, not -20. The base
    // handling runs only once nothing is left.
    health = std::clamp(health - static_cast<float>(d.damage), 0.0f, static_cast<float>(maxHealth));
    UpdateBar();
    if (std::fabs(health) < 1e-4f) {
        MiniGameObject::HandleDamage(d);
    }
}

void MartianShip::UpdateBar() {
    SpriteRenderer* bar = healthBar.Get();
    if (bar == nullptr || maxHealth <= 0) {
        return;
    }
    // At 25 of 100 health n is 0.25, so the bar is a quarter of its full width and mostly red.
    float n = health / static_cast<float>(maxHealth);
    bar->color = Lerp(Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, n);
    Vector3 scale = bar->transform().localScale();
    scale.x = n * _barScaleX;
    bar->transform().SetLocalScale(scale);
}

// Replaces the base explosion instead of extending it: the bomb is switched off and its effects
// play whatever hit it, but the penalty follows only when the other object carries a Ground.
void Nuke::ExplodeThis(Damager* other) {
    Deactivate();
    DoFX(other);
    if (other == nullptr || other->gameObject().GetComponent<Ground>() == nullptr) {
        return;
    }
    Ship* ship = Ship::Instance.Get();
    if (ship == nullptr) {
        return;
    }
    if (auto* value = gameObject().GetComponent<ScoreValue>()) {
        ship->runtimeSettings.ChangeScore(-value->points);
    }
    if (Damager* own = damager.Get()) {
        ship->runtimeSettings.ReduceHealth(own->damage);
    }
}

// Works from the score value of whatever landed: a 50-point object lowers the score by 50, and one
// without a ScoreValue costs nothing. The base handling is not called.
void Ground::HandleDamage(Damager& d) {
    if (auto* value = d.gameObject().GetComponent<ScoreValue>()) {
        if (Ship* ship = Ship::Instance.Get()) {
            ship->runtimeSettings.ChangeScore(-value->points);
        }
    }
}

}  // namespace Brisko::MiniGame
