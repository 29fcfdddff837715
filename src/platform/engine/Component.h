#pragma once
// Behaviour attached to a scene object, driven by the engine's lifecycle call-backs.

#include <cstddef>
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class GameObject;
class Transform;

/// Base of every component. Override the call-backs you need.
///
/// Order: `Awake` when the component first exists on an active object; `OnEnable` each time it
/// becomes enabled on an active object; `Start` before its first `Update`; `Update` and
/// `LateUpdate` every frame while enabled and active; `FixedUpdate` every physics step;
/// `OnDisable` when it stops being enabled or active; `OnDestroy` when it is freed.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    /// The object's name.
    const std::string& name() const;

    /// Whether the component itself is switched on.
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Starts a routine hosted by this component; it runs until its first wait at once.
    /// Routines stop when the object is deactivated or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    /// Stops one routine (a no-op for a finished or empty handle).
    void StopCoroutine(RoutineHandle handle);
    /// Stops every routine this component hosts.
    void StopAllCoroutines();

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// False for components that never need per-frame call-backs (saves the engine a visit).
    virtual bool WantsFrameCallbacks() const { return true; }

private:
    friend class GameObject;
    friend class World;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _callbacksEnabled = false;  // OnEnable was delivered and OnDisable not yet
    bool _inUpdateList = false;
    size_t _updateIndex = 0;  // place in the engine's update list while _inUpdateList
};
