#include "platform/input/BoxCollider.h"

#include "platform/input/Input.h"
#include "platform/input/Physics.h"

void BoxCollider::Awake() {
    // A collider is only useful when presses reach the scene.
    Input::Install();
}

void BoxCollider::OnEnable() {
    Physics::Register(*this);
}

void BoxCollider::OnDisable() {
    Physics::Unregister(*this);
}
