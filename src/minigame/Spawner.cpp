/*
 * Keeps pools of prefab instances and moves them between an idle list and an active one.
 * Initialise builds the pool once, whichever of Start, SpawnItem or an enclosing spawner asks
 * first. From then on Update parks returned objects and lets TimedRelease decide whether the
 * clock, the cap and the timer allow a release through SpawnItem. Objects come back through
 * ReturnToPool, which makes them available at once but moves them home only after a short delay.
 * Timing and limits are read from runtimeSettings, the spawner's own copy, so changing them leaves
 * the shared asset alone.
 */
#include "minigame/Spawner.h"

#include <fmt/format.h>

#include "minigame/BehaviourModifier.h"
#include "minigame/IPoolItem.h"
#include "minigame/ISpawnerSoundController.h"
#include "minigame/MiniGameController.h"
#include "minigame/MiniGameObject.h"
#include "minigame/MiniGameRoutines.h"
#include "minigame/SceneContentsHolder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

namespace Brisko::MiniGame {

namespace {

// Seconds a returned object waits before it goes back to the spawner's position, so an effect
// that reads its position on the way out still finds it where it was hit.
constexpr double kParkDelay = 0.1;

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

// The copy has to be in place before Initialise, which reads the templates, pool count and delays
// from it. Without an asset, runtimeSettings keeps the values it already holds.
void Spawner::Awake() {
    if (spawnerSettings) {
        runtimeSettings = *spawnerSettings;
    }
    // Optional: a spawner with no sound controller on its object releases silently, and each use
    // below checks for null.
    soundController = gameObject().GetComponent<ISpawnerSoundController>();
    if (runtimeSettings.debugLogging) {
        Log::Info(fmt::format("{0} Start runtimeSettings {1} soundController {2}", name(),
                              runtimeSettings.Describe(),
                              soundController ? soundController->name() : "None"));
    }
}

void Spawner::Start() {
    Initialise();
}

// Runs its body once, guarded by initialised, because a nested or early-used spawner is set up
// before its own Start arrives.
void Spawner::Initialise() {
    if (initialised) {
        return;
    }
    if (runtimeSettings.debugLogging) {
        Log::Info(name() + " Start");
    }
    Transform* holder =
        SceneContentsHolder::Instance ? &SceneContentsHolder::Instance->transform() : nullptr;
    // Pooled objects hang under this separate container rather than under the spawner, so shots
    // already out do not move along with the ship that fired them.
    GameObject& container = GameObject::Create(name() + " pool", holder);
    poolHolder = &container;
    // Room for every object the pool can hold once it has grown a little, so steady play
    // does not reallocate the lists.
    size_t room = (runtimeSettings.templates.size() *
                   static_cast<size_t>(std::max(1, runtimeSettings.initialPoolCount))) +
                  16;
    // With 2 templates and an initial count of 5 the room is 2 * 5 + 16 = 26 entries.
    mainPool.reserve(room);
    activePoolItems.reserve(room);
    _parking.reserve(room);
    // A failed fill does not stop the set-up: the objects made so far stay usable, and SpawnItem
    // tries the templates again when the pool runs empty.
    if (CreatePool() && runtimeSettings.debugLogging) {
        Log::Info(name() + " CreatePool");
    }
    // The first release also waits a drawn delay, counted from the end of pool creation and
    // without the spawn-rate modifier.
    runtimeSettings.nextSpawnTime =
        Time::time() +
        runtimeSettings.GetSpawnDelay(MiniGameController::NormalisedTimePlayed(), false);
    MiniGameController::RegisterSpawner(*this);
    initialised = true;
}

// Stops at the first bad template, so later templates get no objects here. An initial count of 0
// succeeds with an empty pool, which SpawnItem then grows on demand.
bool Spawner::CreatePool() {
    for (const auto& prefab : runtimeSettings.templates) {
        if (!prefab) {
            Log::Error(name() + " has an empty template");
            return false;
        }
        for (int i = 0; i < runtimeSettings.initialPoolCount; ++i) {
            if (!CreatePoolItem(*prefab, mainPool)) {
                return false;
            }
        }
    }
    return true;
}

bool Spawner::CreatePoolItem(const Prefab& prefab, std::vector<Ref<IPoolItem>>& pool) {
    Transform* parent = poolHolder ? &poolHolder->transform() : nullptr;
    GameObject& object = Instantiate(prefab, parent);
    IPoolItem* item = object.GetComponent<IPoolItem>();
    // Without a pool item the object could never be tracked or returned, so it is destroyed
    // instead of being left in the scene.
    if (item == nullptr) {
        Log::Error(prefab.name);
        Destroy(object);
        return false;
    }
    item->SetSpawner(this);
    // Idle objects are switched off, the same state ReturnToPool leaves them in.
    object.SetActive(false);
    object.transform().SetPosition(transform().position());
    // The size is drawn once per object and kept through reuse. A prefab of scale 2 with a range
    // of 0.75 to 1 ends up between 1.5 and 2.
    const Vector2 range = runtimeSettings.SpawnSizeRangeMultiplier;
    object.transform().SetLocalScale(object.transform().localScale() *
                                     Random::Range(range.x, range.y));
    pool.push_back(item);
    // Every object of the pool can be out, back and parked at once: the lists have room for
    // all of them, so play never grows them (only a growing pool does, here).
    const size_t all = mainPool.size() + activePoolItems.size();
    for (auto* list : {&mainPool, &activePoolItems}) {
        if (list->capacity() < all) {
            list->reserve(all * 2);
        }
    }
    if (_parking.capacity() < all) {
        _parking.reserve(all * 2);
    }
    // The spawners the object carries (an enemy ship's guns, an asteroid's fragments) make
    // their pools now too, so nothing is made when the object first comes out in play.
    for (Spawner* nested : object.GetComponentsInChildren<Spawner>(true)) {
        // The nested spawner's own Start may call this again later; the initialised guard keeps it
        // from making a second pool.
        nested->Initialise();
    }
    return true;
}

// Parking runs first, so an object that is due goes home before this frame's release can hand it
// out. Spawners that override TimedRelease with nothing still park their objects.
void Spawner::Update() {
    ParkReturnedItems();
    TimedRelease();
}

void Spawner::TimedRelease() {
    const float t = MiniGameController::NormalisedTimePlayed();
    // Past the end of the window only the timer stops; a direct SpawnItem call still releases.
    if (t > runtimeSettings.maxGameTime) {
        if (runtimeSettings.debugLogging) {
            Log::Info(name() +
                      " Update: Game time is greater than runtimeSettings.maxGameTime - exiting "
                      "update early");
        }
        return;
    }
    const bool modifier = BehaviourModifier::Active<SpawnRateModifier>(gameObject()) != nullptr;
    const bool tooMany = activeCount() >= runtimeSettings.maxActiveSpawns(t);
    const bool tooEarly = t < runtimeSettings.minGameTime;
    if (runtimeSettings.active && !tooMany && !tooEarly) {
        if (Time::time() < runtimeSettings.nextSpawnTime) {
            return;
        }
        // Counted from now rather than from the missed time, so a slow frame cannot cause a burst.
        // If the release was due at 10.0 and the frame comes at 10.02, a delay of 1 gives 11.02.
        runtimeSettings.nextSpawnTime = Time::time() + runtimeSettings.GetSpawnDelay(t, modifier);
        SpawnItem();
        return;
    }
    if (runtimeSettings.debugLogging) {
        Log::Info(fmt::format(
            "{0} Update: Early Exit - not active: {1} Too Many Spawns: {2} Too Early: {3}", name(),
            TrueFalse(!runtimeSettings.active), TrueFalse(tooMany), TrueFalse(tooEarly)));
    }
    // Held back: the timer restarts, so a release comes a full delay after a slot frees.
    runtimeSettings.nextSpawnTime = Time::time() + runtimeSettings.GetSpawnDelay(t, modifier);
}

Ref<IPoolItem> Spawner::SpawnItem() {
    if (runtimeSettings.debugLogging) {
        Log::Info(name() + " SpawnItem");
    }
    // A spawner asked before its first frame (a fragment spawner of an asteroid shot at once)
    // makes its pool now, under the play field.
    Initialise();
    // Forget objects destroyed from outside (a scene going away), so the pool never hands one.
    std::erase_if(mainPool, [](const Ref<IPoolItem>& item) { return !item; });
    // Growth adds one object per template, so three templates give three new idle objects, of
    // which one leaves now. Empty templates are skipped here, whereas CreatePool stops at them.
    if (mainPool.empty()) {
        for (const auto& prefab : runtimeSettings.templates) {
            if (prefab) {
                CreatePoolItem(*prefab, mainPool);
            }
        }
        if (mainPool.empty()) {
            Log::Warning(name() + " has nothing to release");
            return nullptr;
        }
    }
    // The draw relies on the upper bound being excluded; an index equal to the size would read
    // past the list.
    size_t index = static_cast<size_t>(Random::Range(0, static_cast<int>(mainPool.size())));
    Ref<IPoolItem> item = mainPool[index];
    // The last entry fills the gap, which avoids shifting the list but does not keep its order:
    // taking A from [A, B, C] leaves [C, B].
    mainPool[index] = mainPool.back();
    mainPool.pop_back();
    // Listed as active before Activate runs, so an object that sends itself back during Activate
    // is still found by ReturnToPool.
    activePoolItems.push_back(item);
    item->Activate();
    // The item is tested again because Activate may have destroyed it.
    if (ISpawnerSoundController* sound = soundController.Get(); sound != nullptr && item) {
        sound->Play(*item);
    }
    return item;
}

Ref<IPoolItem> Spawner::SpawnItem(MoveController::TargetType targetType) {
    if (runtimeSettings.debugLogging) {
        Log::Info(fmt::format("{0} SpawnItem[{1}]", name(), static_cast<int>(targetType)));
    }
    // A virtual call, so a derived release is used. The target is assigned after Activate has run,
    // and only when an item comes back that has a MoveController.
    Ref<IPoolItem> item = SpawnItem();
    if (item) {
        if (auto* mover = item->gameObject().GetComponent<MoveController>()) {
            mover->targetType = targetType;
        }
    }
    return item;
}

void Spawner::ReturnToPool(IPoolItem& item) {
    if (runtimeSettings.debugLogging) {
        Log::Info(name() + " ReturnToPool");
    }
    // The search makes a second return of the same object harmless: it would otherwise enter
    // mainPool twice and could be released twice at once.
    auto it = std::find(activePoolItems.begin(), activePoolItems.end(), Ref<IPoolItem>(&item));
    if (it == activePoolItems.end()) {
        return;  // not out: nothing to take back
    }
    *it = activePoolItems.back();
    activePoolItems.pop_back();
    // Available again immediately, before its parking delay ends; ParkReturnedItems allows for an
    // object that has gone out in the meantime.
    mainPool.push_back(&item);
    item.gameObject().SetActive(false);
    if (ISpawnerSoundController* sound = soundController.Get()) {
        sound->Stop(item);
    }
    // An object returned at 12.0 is due to be moved at 12.1.
    _parking.emplace_back(&item, Time::timeAsDouble() + kParkDelay);
}

void Spawner::ParkReturnedItems() {
    if (_parking.empty()) {
        return;
    }
    // The small allowance keeps rounding in the due time from holding an entry back for another
    // frame.
    const double now = Time::timeAsDouble() + Time::kWaitEpsilon;
    // Read on each pass, so objects of a moving spawner go to where it is now, not to where it was
    // when they came back.
    const Vector3 home = transform().position();
    std::erase_if(_parking, [now, &home](const std::pair<Ref<IPoolItem>, double>& entry) {
        if (!entry.first) {
            return true;
        }
        if (entry.second > now) {
            return false;
        }
        // An object released again during the delay is on, and moving it would pull it out of
        // play. Its entry is dropped either way.
        if (!entry.first->gameObject().activeSelf()) {
            entry.first->transform().SetPosition(home);
        }
        return true;
    });
}

// While inactive within the clock window, TimedRelease keeps restarting the timer, so the first
// release after this comes a full delay later.
void Spawner::Activate() {
    runtimeSettings.active = true;
    if (runtimeSettings.debugLogging) {
        Log::Info(name() + " Activate");
    }
}

// Stops timed releases only: objects already out stay out, and SpawnItem still works.
void Spawner::Deactivate() {
    runtimeSettings.active = false;
    if (runtimeSettings.debugLogging) {
        Log::Info(name() + " Deactivate");
    }
}

// Restores only the active flag; the timer, the pool and the other settings stay as they are. With
// no asset the spawner becomes active.
void Spawner::ResetState() {
    runtimeSettings.active = spawnerSettings ? spawnerSettings->active : true;
    if (runtimeSettings.debugLogging) {
        Log::Info(fmt::format("{0} Reset State to: {1}", name(), runtimeSettings.active));
    }
}

// An index outside spawnPoints throws std::out_of_range.
Vector3 Spawner::SpawnPointPosition(size_t index) const {
    return transform().TransformPoint(spawnPoints.at(index));
}

namespace {

// Both parameters are taken by value because the routine outlives the call that started it. The
// list is a snapshot, so objects created while it runs are not touched.
Routine DeactivateOnePerFrame(std::vector<Ref<MiniGameObject>> objects,
                              std::function<void()> callback) {
    for (const Ref<MiniGameObject>& object : objects) {
        // The reference is checked at each step, since an object may be destroyed during the
        // frames in between.
        if (object && !object->persistant && object->gameObject().activeInHierarchy()) {
            object->Deactivate();
        }
        // Skipped objects take a frame too, so 40 entries delay the callback by 40 frames.
        co_await NextFrame{};
    }
    if (callback) {
        callback();
    }
}

}  // namespace

void Spawner::DeactivateAll(std::function<void()> callback) {
    std::vector<Ref<MiniGameObject>> objects;
    for (MiniGameObject* object : SceneManager::FindObjectsOfType<MiniGameObject>()) {
        objects.emplace_back(object);
    }
    if (!MiniGameRoutines::Start(DeactivateOnePerFrame(std::move(objects), std::move(callback)))) {
        Log::Warning("Spawner.DeactivateAll - the mini-game is not running");
    }
}

Ref<IPoolItem> MultiShotSpawner::SpawnItem() {
    if (spawnPoints.empty()) {
        Log::Warning("Multishot spawner has no spawn points defined.");
        return nullptr;
    }
    for (size_t i = 0; i < spawnPoints.size(); ++i) {
        // The qualified call reaches the base release instead of this override, which would
        // recurse. Each point gets its own object and its own sound; a failed release leaves just
        // that point empty.
        Ref<IPoolItem> item = Spawner::SpawnItem();
        if (!item) {
            continue;
        }
        if (auto* mover = item->gameObject().GetComponent<MoveController>()) {
            mover->dontSetSpawnPos = true;
        }
        Transform& t = item->transform();
        // Position and scale are written after the base release has run Activate, so they replace
        // what it left.
        t.SetPosition(SpawnPointPosition(i));
        // Reset each time because a reused object may still carry the reduced scale of an earlier
        // side shot.
        t.SetLocalScale(_normalScale);
        // The first point keeps full size. With 60 percent the others get 0.6 of the normal scale;
        // 100 or more changes nothing.
        if (i > 0 && sideShotScalePercent < 100) {
            t.SetLocalScale(_normalScale * (sideShotScalePercent / 100));
        }
    }
    return nullptr;
}

bool MultiShotSpawner::CreatePool() {
    bool ok = Spawner::CreatePool();
    // Read after the base fill and before any release, so it includes the first object's random
    // size factor. With an empty pool the scale stays at 1.
    if (!mainPool.empty() && mainPool.front()) {
        _normalScale = mainPool.front()->transform().localScale();
    }
    return ok;
}

// Follows the live runtimeSettings. Without a spawner on the object, minTime and maxTime give 0
// and 1, the whole clock.
float SpawnTimeRange::minTime() const {
    const Spawner* spawner = gameObject().GetComponent<Spawner>();
    return spawner != nullptr ? spawner->runtimeSettings.minGameTime : 0;
}

float SpawnTimeRange::maxTime() const {
    const Spawner* spawner = gameObject().GetComponent<Spawner>();
    return spawner != nullptr ? spawner->runtimeSettings.maxGameTime : 1;
}

}  // namespace Brisko::MiniGame
