#pragma once
// Internal: reads, interpolates and writes the value a tween drives, whatever its type or target.

#include "platform/engine/Math.h"
#include "platform/tween/TweenSlot.h"

/// Converts between tweened types and the four-float form a slot stores.
namespace TweenValue {
inline Vector4 Pack(float v) {
    return {v, 0, 0, 0};
}
inline Vector4 Pack(const Vector2& v) {
    return {v.x, v.y, 0, 0};
}
inline Vector4 Pack(const Vector3& v) {
    return {v.x, v.y, v.z, 0};
}
inline Vector4 Pack(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}
inline Vector4 Pack(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion UnpackQuaternion(const Vector4& v) {
    return Quaternion(v.w, v.x, v.y, v.z);
}
}  // namespace TweenValue

/// Value access of tween slots.
class TweenValues {
public:
    /// The current value of what the tween drives (one component when it drives one axis).
    static Vector4 Read(const TweenSlot& slot);
    /// Writes a value (one component when the tween drives one axis).
    static void Write(const TweenSlot& slot, const Vector4& value);
    /// Reads the start value and works out the end value; called when the tween starts.
    static void CaptureStart(TweenSlot& slot);
    /// Writes the value at eased share `eased` of loop `loop` (0 and 1 give the exact ends).
    static void Apply(const TweenSlot& slot, int loop, float eased);
};
