/*
 * Sends an object back to its pool. A spawner is tried first and a shooter only when there is no
 * spawner.
 */
#include "minigame/IPoolItem.h"

#include "minigame/MiniGameObject.h"
#include "minigame/ShootController.h"
#include "minigame/Spawner.h"
#include "platform/engine/GameObject.h"

namespace Brisko::MiniGame {

void IPoolItem::ReturnToOwner() {
    if (Spawner* owner = _spawner.Get()) {
        owner->ReturnToPool(*this);
    } else if (ShootController* gun = _shooter.Get()) {
        // The shooter's pool takes a MiniGameObject, so that component is looked up on the same
        // object.
        if (auto* missile = gameObject().GetComponent<MiniGameObject>()) {
            gun->ReturnToPool(*missile);
        }
    }
}

}  // namespace Brisko::MiniGame
