#pragma once
// Releases mini-game objects from a pool: by itself on a timer that follows the difficulty
// clock, or one at a time when its owner asks.

#include <functional>
#include <memory>
#include <vector>

#include "minigame/MoveController.h"
#include "minigame/SpawnerSettings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Brisko::MiniGame {

class IPoolItem;
class ISpawnerSoundController;

/// A spawner and its pool. Objects are made at scene start and circulate between `mainPool`
/// and `activePoolItems`; the pool only grows (by one object per template) when every object
/// is out.
class Spawner : public Component {
public:
    /// The authored settings (copied into `runtimeSettings` when the spawner is created).
    std::shared_ptr<const SpawnerSettings> spawnerSettings;
    /// Release points in the spawner's own space (they follow it, as guns follow the ship).
    std::vector<Vector3> spawnPoints;
    std::vector<Ref<IPoolItem>> mainPool;
    std::vector<Ref<IPoolItem>> activePoolItems;
    bool initialised = false;
    Ref<GameObject> poolHolder;
    SpawnerSettings runtimeSettings;
    Ref<ISpawnerSoundController> soundController;

    /// Releases one object and gives it `targetType` (its trajectory is set a frame later).
    Ref<IPoolItem> SpawnItem(MoveController::TargetType targetType);
    /// Releases one object, growing the pool when it is empty.
    virtual Ref<IPoolItem> SpawnItem();
    /// Takes an object back (only one that is out).
    void ReturnToPool(IPoolItem& item);
    void Activate();
    void Deactivate();
    /// `active` back to the authored value.
    void ResetState();
    /// A spawn point in world space.
    Vector3 SpawnPointPosition(size_t index) const;
    /// Objects out now.
    int activeCount() const { return static_cast<int>(activePoolItems.size()); }

    /// Switches off, one object per frame, every mini-game object that is on now (objects
    /// marked persistant stay), then calls `callback`.
    static void DeactivateAll(std::function<void()> callback);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    /// Fills the pool from every template; false when a template has no pool item.
    virtual bool CreatePool();
    /// Makes one object of `prefab` into `pool`; false (logged) when it has no pool item.
    bool CreatePoolItem(const Prefab& prefab, std::vector<Ref<IPoolItem>>& pool);
    /// The timed release; single-shot spawners have none.
    virtual void TimedRelease();

private:
    /// The first-frame set-up: the pool's container and objects, the first release time and
    /// the registration with the controller (once).
    void Initialise();
    void ParkReturnedItems();
    // Game times at which returned objects go back to the spawner's position.
    std::vector<std::pair<Ref<IPoolItem>, double>> _parking;
};

/// Never releases by itself (enemy guns, asteroid fragments).
class SingleShotSpawner : public Spawner {
protected:
    void TimedRelease() override {}
};

/// Releases one object at each of its spawn points at once (the spread shots of the guns).
class MultiShotSpawner final : public Spawner {
public:
    float sideShotScalePercent = 100;

    Ref<IPoolItem> SpawnItem() override;

protected:
    bool CreatePool() override;

private:
    Vector3 _normalScale{1, 1, 1};
};

/// Reads a spawner's clock window.
class SpawnTimeRange final : public Component {
public:
    float minTime() const;
    float maxTime() const;

protected:
    bool WantsFrameCallbacks() const override { return false; }
};

}  // namespace Brisko::MiniGame
