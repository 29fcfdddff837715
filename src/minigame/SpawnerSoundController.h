#pragma once
// The two ways a spawner's objects sound: a source per object, or one shared looping source.

#include <utility>
#include <vector>

#include "minigame/ISpawnerSoundController.h"
#include "platform/engine/Ref.h"

class AudioSource;

namespace Brisko::MiniGame {

/// Plays the spawner's clip for each released object (looped while it is out, or once) and
/// stops the ones it keeps when the object comes back.
class SpawnerSoundController final : public ISpawnerSoundController {
public:
    void Play(IPoolItem& item) override;
    void Stop(IPoolItem& item) override;

protected:
    void OnDestroy() override;

private:
    std::vector<std::pair<Ref<IPoolItem>, Ref<AudioSource>>> _sources;
};

/// One looping source shared by every spawner of this kind, playing while any of their objects
/// is out. The mini-game's exit resets it (`ResetShared`), so the next visit starts silent.
class SingleSourceSpawnerSoundController final : public ISpawnerSoundController {
public:
    void Play(IPoolItem& item) override;
    void Stop(IPoolItem& item) override;

    /// Objects out now across every such spawner.
    static int playingCount();
    /// Stops and releases the shared source and zeroes the count.
    static void ResetShared();
};

}  // namespace Brisko::MiniGame
