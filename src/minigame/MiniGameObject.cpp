/*
 * Resolves a contact between two mini-game objects and takes those that explode out of play. The
 * trigger report decides by damager priority whether this side acts, explodes this object if its
 * own damager does damage, then hands that damager to the other object, which explodes in turn and
 * may score. Exploding deactivates first, which also returns the object to its owner, and plays
 * the effect afterwards.
 */
#include "minigame/MiniGameObject.h"

#include <cmath>

#include "minigame/Damager.h"
#include "minigame/ExplodeFX.h"
#include "minigame/Hazards.h"
#include "minigame/Ship.h"
#include "minigame/Spawner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace Brisko::MiniGame {

void MiniGameObject::Awake() {
    RBody2D = gameObject().GetComponent<Rigidbody2D>();
    if (!sprite) {
        sprite = gameObject().GetComponent<SpriteRenderer>();
    }
    damager = gameObject().GetComponent<Damager>();
    impactFX = gameObject().GetComponent<ImpactFX>();
    if (impactFX) {
        impactFX->InstantiateVFX();
    }
    groundHitFX = gameObject().GetComponent<GroundHitFX>();
    if (groundHitFX) {
        groundHitFX->InstantiateVFX();
    }
}

void MiniGameObject::OnTriggerEnter2D(Collider2D& other) {
    Damager* own = damager.Get();
    Ship* ship = Ship::Instance.Get();
    if (own == nullptr || ship == nullptr || ship->runtimeSettings.isDead()) {
        return;
    }
    auto* target = other.gameObject().GetComponent<MiniGameObject>();
    Damager* theirs =
        target != nullptr ? target->damager.Get() : other.gameObject().GetComponent<Damager>();
    // With priorities 2 and 1, the side holding 2 returns here and the side holding 1 acts. Equal
    // priorities do not return.
    if (theirs != nullptr && theirs->priority < own->priority) {
        return;  // the other side's report handles it
    }
    // Keep a handle: exploding may hand this object back to its pool.
    Ref<Damager> ownRef = own;
    // A damager of 0 damage leaves this object in play, yet the target below is still hit by it.
    if (own->damage >= 1) {
        ExplodeThis(theirs);
    }
    if (target != nullptr && ownRef) {
        target->HandleDamage(*ownRef);
    }
}

void MiniGameObject::HandleDamage(Damager& d) {
    ExplodeThis(&d);
    if (auto* value = gameObject().GetComponent<ScoreValue>(); value != nullptr && d.affectsScore) {
        if (Ship* ship = Ship::Instance.Get()) {
            ship->runtimeSettings.ChangeScore(value->points);
        }
    }
}

void MiniGameObject::ExplodeThis(Damager* other) {
    Deactivate();
    DoFX(other);
}

void MiniGameObject::DoFX(Damager* d) {
    // Being hit by the ground without a ground effect plays nothing; the impact effect is no
    // fallback.
    bool ground = d != nullptr && d->gameObject().GetComponent<Ground>() != nullptr;
    if (ground) {
        if (groundHitFX) {
            groundHitFX->Play();
        }
    } else if (impactFX) {
        impactFX->Play();
    }
}

void MiniGameObject::Activate() {
    gameObject().SetActive(true);
}

void MiniGameObject::Deactivate() {
    gameObject().SetActive(false);
    ReturnToOwner();
}

// A draw of -15 gives 60, so slow draws spin the positive way whatever their sign, while a draw of
// -40 gives -120.
float MiniGameObject::GetRandomRotationSpeed(int min, int max) {
    int r = Random::Range(min, max);
    if (std::abs(r) < 20) {
        return 60;
    }
    return static_cast<float>(r) * 3;
}

}  // namespace Brisko::MiniGame
