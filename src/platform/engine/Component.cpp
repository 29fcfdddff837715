/*
 * Passes a component's requests on to its object and to World, which handles call-backs and
 * routines. GameObject sets the back pointer only after construction, so a component's constructor
 * must not reach for its transform or name.
 */
#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

Component::~Component() = default;

Transform& Component::transform() const {
    return _gameObject->transform();
}

const std::string& Component::name() const {
    return _gameObject->name();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    // Stored before delivery, so whatever the delivery runs reads the new value.
    _enabled = enabled;
    if (enabled) {
        World::DeliverEnable(*this);
    } else {
        World::DeliverDisable(*this);
    }
}

bool Component::isActiveAndEnabled() const {
    return _enabled && _gameObject->activeInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    // The component's own enabled flag is not checked: a disabled one on an active object may
    // start routines.
    if (!_gameObject->activeInHierarchy() || IsDestroyPending()) {
        Log::Error("Coroutine couldn't be started because the game object '" + _gameObject->name() +
                   "' is inactive!");
        return {};
    }
    return World::StartRoutine(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    World::StopRoutine(handle.id());
}

void Component::StopAllCoroutines() {
    World::StopRoutinesOf(*this);
}
