#pragma once
// The sound of a spawner's released objects.

#include "minigame/SpawnerSettings.h"
#include "platform/engine/Component.h"

namespace Brisko::MiniGame {

class IPoolItem;
class Spawner;

/// Beside a spawner; told when an object goes out and when it comes back.
class ISpawnerSoundController : public Component {
public:
    virtual void Play(IPoolItem& item) = 0;
    virtual void Stop(IPoolItem& item) = 0;

protected:
    bool WantsFrameCallbacks() const override { return false; }
    /// The settings of the spawner on the same object (null when there is none).
    const SpawnerSettings* Settings() const;
};

}  // namespace Brisko::MiniGame
