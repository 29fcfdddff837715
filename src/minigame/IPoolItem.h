#pragma once
// An object a spawner keeps in its pool and releases into play.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Brisko::MiniGame {

class Spawner;

/// Implemented by every mini-game object.
class IPoolItem : public Component {
public:
    /// Switches the object on (its movement places and launches it).
    virtual void Activate() = 0;
    Ref<Spawner> spawner() const { return _spawner; }
    void SetSpawner(Ref<Spawner> spawner) { _spawner = spawner; }

private:
    Ref<Spawner> _spawner;
};

}  // namespace Brisko::MiniGame
