#pragma once
// Tweens of a transform's position, rotation and scale, bound to the transform's object.

#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"

class Transform;

/// How a rotation given as Euler angles is reached.
enum class RotateMode {
    Fast,           // the shortest way to the final orientation
    FastBeyond360,  // each angle runs to its value, so 360 or more makes whole turns
};

/// Factories of transform tweens. Each tween is bound to its transform: it ends, without
/// call-backs, when the object is destroyed, and Tween::Kill(transform or its object) finds it.
/// With SetRelative() the end value is an offset from the start (rotations: turned about the
/// object's own axes).
class TransformTween {
public:
    /// Moves the world position.
    static Tween Move(Transform& transform, const Vector3& end, float duration);
    /// Moves the position relative to the parent.
    static Tween LocalMove(Transform& transform, const Vector3& end, float duration);
    /// Moves one world axis only; the other two stay free for other tweens.
    static Tween MoveX(Transform& transform, float end, float duration);
    static Tween MoveY(Transform& transform, float end, float duration);
    static Tween MoveZ(Transform& transform, float end, float duration);
    /// Moves one local axis only.
    static Tween LocalMoveX(Transform& transform, float end, float duration);
    static Tween LocalMoveY(Transform& transform, float end, float duration);
    static Tween LocalMoveZ(Transform& transform, float end, float duration);

    /// Scales the local scale to `end`.
    static Tween Scale(Transform& transform, const Vector3& end, float duration);
    /// Scales uniformly to `end` on every axis.
    static Tween Scale(Transform& transform, float end, float duration);

    /// Turns the world rotation the shortest way.
    static Tween Rotate(Transform& transform, const Quaternion& end, float duration);
    /// Turns the world rotation to Euler angles in degrees.
    static Tween Rotate(Transform& transform, const Vector3& endDegrees, float duration,
                        RotateMode mode = RotateMode::Fast);
    /// Turns the local rotation the shortest way.
    static Tween LocalRotate(Transform& transform, const Quaternion& end, float duration);
    /// Turns the local rotation to Euler angles in degrees.
    static Tween LocalRotate(Transform& transform, const Vector3& endDegrees, float duration,
                             RotateMode mode = RotateMode::Fast);

    /// Punches the local scale by `punch` and lets it spring back over `duration`, swinging
    /// `vibrations` times; `elasticity` (0..1) is how far it swings past the start the other
    /// way. It ends exactly on the scale it started from, and is Linear unless told otherwise.
    static Tween PunchScale(Transform& transform, const Vector3& punch, float duration,
                            int vibrations = 10, float elasticity = 1);
};
