#pragma once
// Engine internals: the per-frame lists of components, the routine scheduler and the queue of
// objects waiting to be destroyed. Game code uses Engine, Component and GameObject instead.

#include <cstdint>
#include <vector>

#include "platform/engine/Routine.h"

class Component;
class GameObject;
class Object;

/// Class-wide engine bookkeeping.
class World {
public:
    // Lifecycle plumbing called by GameObject and Component.
    static void Awaken(Component& component);
    static void DeliverEnable(Component& component);
    static void DeliverDisable(Component& component);
    static void QueueDestroy(Object& object);
    /// While constructing (nested calls allowed), new components wait for Awake until the
    /// outermost construction ends.
    static void BeginConstruction();
    static void EndConstruction();
    static bool IsConstructing();
    static void DeferAwake(Component& component);

    // Frame phases.
    static void RunStartsAndUpdates();
    static void RunLateUpdates();
    static void RunFixedUpdates();
    static void ResumeRoutines();
    static void ResumePhysicsRoutines();
    static void FlushDestroys();

    // Routines.
    static RoutineHandle StartRoutine(Component& host, Routine routine);
    static void StopRoutine(uint64_t id);
    static void StopRoutinesOf(const Component& host);
    static bool IsRoutineRunning(uint64_t id);
    static int RunningRoutineCount();
    /// Real seconds until a running routine's wait may be over (0 for one that waits frames,
    /// physics steps or a condition); infinity when no routine runs.
    static double SecondsUntilRoutineDue();

    /// Forgets every list (tests; objects are freed by SceneManager::Reset).
    static void Reset();

    /// Destroys an object tree now, with its call-backs (scene unload and shut-down).
    static void DestroyNow(GameObject& object);

private:
    static void RemoveFromLists(Component& component);
    static void DestroyComponentNow(Component& component);
    static void RunDestroyCallbacks(GameObject& object);
};
