#pragma once
// An object a spawner (or a shooter) keeps in its pool and releases into play.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Brisko::MiniGame {

class ShootController;
class Spawner;

/// Implemented by every mini-game object.
class IPoolItem : public Component {
public:
    /// Switches the object on (its movement places and launches it).
    virtual void Activate() = 0;
    Ref<Spawner> spawner() const { return _spawner; }
    void SetSpawner(Ref<Spawner> spawner) { _spawner = spawner; }
    /// The shooter whose pool holds this shot (none for spawned objects).
    Ref<ShootController> shooter() const { return _shooter; }
    void SetShooter(Ref<ShootController> shooter) { _shooter = shooter; }
    /// Hands the object back to whichever pool it came from (nothing when it has none).
    void ReturnToOwner();

private:
    Ref<Spawner> _spawner;
    Ref<ShootController> _shooter;
};

}  // namespace Brisko::MiniGame
