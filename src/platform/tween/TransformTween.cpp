/*
 * Turns each kind of transform animation into a tween slot. The public factories choose a
 * property, a value kind and a packed end value, and all of them end in Make, directly or through
 * MoveAxis or RotateEuler. Nothing is read from the transform here; the slot only records where to
 * go, and the start value is picked up when the tween starts.
 */
#include "platform/tween/TransformTween.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenValues.h"

namespace {

// Create replaces an unusable duration with 0 and returns a live handle, so the result of Find can
// be dereferenced at once. An axis of -1 means the whole value is tweened; 0, 1 and 2 select x, y
// and z.
Tween Make(Transform& transform, TweenProperty property, TweenValueKind kind, const Vector4& end,
           float duration, int axis = -1) {
    Tween tween = TweenManager::Create(property, kind, duration);
    TweenSlot& slot = *TweenManager::Find(tween);
    slot.transform = &transform;
    slot.endSetting = end;
    slot.axis = static_cast<int8_t>(axis);
    // The slot holds a plain pointer to the transform. Binding the target lets the manager's
    // update notice that the object is gone and kill the tween instead of advancing it.
    tween.SetTarget(transform);
    return tween;
}

// The property still names the whole vector, but the kind is Float because a single number is
// tweened; the axis says which component it belongs to.
Tween MoveAxis(Transform& transform, TweenProperty property, int axis, float end, float duration) {
    return Make(transform, property, TweenValueKind::Float, TweenValue::Pack(end), duration, axis);
}

// The mode decides what is stored, not just how it is played. For a y angle of 360, Fast converts
// to a quaternion, which holds the same orientation as 0, so an object starting at 0 does not
// turn. FastBeyond360 keeps the number 360 as a plain vector component and makes the full turn.
Tween RotateEuler(Transform& transform, bool local, const Vector3& degrees, float duration,
                  RotateMode mode) {
    if (mode == RotateMode::FastBeyond360) {
        return Make(transform, local ? TweenProperty::LocalEulerAngles : TweenProperty::EulerAngles,
                    TweenValueKind::Vector3, TweenValue::Pack(degrees), duration);
    }
    return Make(transform, local ? TweenProperty::LocalRotation : TweenProperty::Rotation,
                TweenValueKind::Quaternion, TweenValue::Pack(QuaternionFromEuler(degrees)),
                duration);
}

}  // namespace

Tween TransformTween::Move(Transform& transform, const Vector3& end, float duration) {
    return Make(transform, TweenProperty::Position, TweenValueKind::Vector3, TweenValue::Pack(end),
                duration);
}

Tween TransformTween::LocalMove(Transform& transform, const Vector3& end, float duration) {
    return Make(transform, TweenProperty::LocalPosition, TweenValueKind::Vector3,
                TweenValue::Pack(end), duration);
}

Tween TransformTween::MoveX(Transform& transform, float end, float duration) {
    return MoveAxis(transform, TweenProperty::Position, 0, end, duration);
}

Tween TransformTween::MoveY(Transform& transform, float end, float duration) {
    return MoveAxis(transform, TweenProperty::Position, 1, end, duration);
}

Tween TransformTween::MoveZ(Transform& transform, float end, float duration) {
    return MoveAxis(transform, TweenProperty::Position, 2, end, duration);
}

Tween TransformTween::LocalMoveX(Transform& transform, float end, float duration) {
    return MoveAxis(transform, TweenProperty::LocalPosition, 0, end, duration);
}

Tween TransformTween::LocalMoveY(Transform& transform, float end, float duration) {
    return MoveAxis(transform, TweenProperty::LocalPosition, 1, end, duration);
}

Tween TransformTween::LocalMoveZ(Transform& transform, float end, float duration) {
    return MoveAxis(transform, TweenProperty::LocalPosition, 2, end, duration);
}

Tween TransformTween::Scale(Transform& transform, const Vector3& end, float duration) {
    return Make(transform, TweenProperty::LocalScale, TweenValueKind::Vector3,
                TweenValue::Pack(end), duration);
}

Tween TransformTween::Scale(Transform& transform, float end, float duration) {
    return Scale(transform, Vector3(end), duration);
}

Tween TransformTween::Rotate(Transform& transform, const Quaternion& end, float duration) {
    return Make(transform, TweenProperty::Rotation, TweenValueKind::Quaternion,
                TweenValue::Pack(end), duration);
}

Tween TransformTween::Rotate(Transform& transform, const Vector3& endDegrees, float duration,
                             RotateMode mode) {
    return RotateEuler(transform, false, endDegrees, duration, mode);
}

Tween TransformTween::LocalRotate(Transform& transform, const Quaternion& end, float duration) {
    return Make(transform, TweenProperty::LocalRotation, TweenValueKind::Quaternion,
                TweenValue::Pack(end), duration);
}

Tween TransformTween::LocalRotate(Transform& transform, const Vector3& endDegrees, float duration,
                                  RotateMode mode) {
    return RotateEuler(transform, true, endDegrees, duration, mode);
}

// The packed value is the size of the punch, not a scale to arrive at, unlike in the Scale
// factories.
Tween TransformTween::PunchScale(Transform& transform, const Vector3& punch, float duration,
                                 int vibrations, float elasticity) {
    Tween tween = Make(transform, TweenProperty::PunchScale, TweenValueKind::Vector3,
                       TweenValue::Pack(punch), duration);
    TweenSlot& slot = *TweenManager::Find(tween);
    slot.vibrations = std::max(0, vibrations);
    // Finiteness is tested first because clamp would let NaN through. 1.5 becomes 1, -0.2 becomes
    // 0, and NaN or an infinity becomes 1.
    slot.elasticity = std::isfinite(elasticity) ? std::clamp(elasticity, 0.0f, 1.0f) : 1.0f;
    // Replaces the default ease of new tweens. The caller gets the handle back and can still set
    // another one.
    return tween.SetEase(Ease::Linear);
}
