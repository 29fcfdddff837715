/*
 * Carries tweened values between their targets and the four-float vectors in a slot. CaptureStart
 * reads the start and derives the end, and Apply later blends the two for a given loop and eased
 * share and passes the result to Write. Apply relies on the stored from and to, so CaptureStart
 * has to run first. ReadFull and WriteFull choose the target by property; Read and Write add the
 * single-axis case, in which the one component travels in x.
 */
#include "platform/tween/TweenValues.h"

#include <cmath>
#include <type_traits>

#include "platform/engine/Transform.h"
#include "platform/tween/Ease.h"

namespace {

using TweenValue::Pack;
using TweenValue::UnpackQuaternion;

// Custom slots go through their accessor, while the transform properties dereference the slot's
// transform, which must then be set. A Sequence has no value of its own and reads as zero.
Vector4 ReadFull(const TweenSlot& slot) {
    const Transform* t = slot.transform;
    switch (slot.property) {
        case TweenProperty::Custom:
            return std::visit(
                [](const auto& access) -> Vector4 {
                    using A = std::decay_t<decltype(access)>;
                    // The empty alternative has no get to call, so this branch must be settled at
                    // compile time for the visitor to build.
                    if constexpr (std::is_same_v<A, std::monostate>) {
                        return Vector4(0);
                    } else {
                        return Pack(access.get());
                    }
                },
                slot.access);
        case TweenProperty::Position:
            return Pack(t->position());
        case TweenProperty::LocalPosition:
            return Pack(t->localPosition());
        case TweenProperty::LocalScale:
        case TweenProperty::PunchScale:
            return Pack(t->localScale());
        case TweenProperty::Rotation:
            return Pack(t->rotation());
        case TweenProperty::LocalRotation:
            return Pack(t->localRotation());
        case TweenProperty::EulerAngles:
            return Pack(t->eulerAngles());
        case TweenProperty::LocalEulerAngles:
            return Pack(t->localEulerAngles());
        case TweenProperty::Sequence:
            break;
    }
    return Vector4(0);
}

// Undoes Pack for one type. The general template has no body, so each value type an accessor can
// return needs its own specialisation below.
template <class T>
T Unpack(const Vector4& v);
template <>
float Unpack<float>(const Vector4& v) {
    return v.x;
}
template <>
Vector2 Unpack<Vector2>(const Vector4& v) {
    return {v.x, v.y};
}
template <>
Vector3 Unpack<Vector3>(const Vector4& v) {
    return {v.x, v.y, v.z};
}
template <>
Color Unpack<Color>(const Vector4& v) {
    return {v.x, v.y, v.z, v.w};
}
template <>
Quaternion Unpack<Quaternion>(const Vector4& v) {
    return UnpackQuaternion(v);
}

void WriteFull(const TweenSlot& slot, const Vector4& v) {
    Transform* t = slot.transform;
    switch (slot.property) {
        case TweenProperty::Custom:
            std::visit(
                [&v](const auto& access) {
                    using A = std::decay_t<decltype(access)>;
                    if constexpr (!std::is_same_v<A, std::monostate>) {
                        using T = std::decay_t<decltype(access.get())>;
                        // T comes from what get returns, so set receives the same type that was
                        // read.
                        access.set(Unpack<T>(v));
                    }
                },
                slot.access);
            return;
        case TweenProperty::Position:
            t->SetPosition(Vector3(v));
            return;
        case TweenProperty::LocalPosition:
            t->SetLocalPosition(Vector3(v));
            return;
        case TweenProperty::LocalScale:
        case TweenProperty::PunchScale:
            t->SetLocalScale(Vector3(v));
            return;
        case TweenProperty::Rotation:
            t->SetRotation(UnpackQuaternion(v));
            return;
        case TweenProperty::LocalRotation:
            t->SetLocalRotation(UnpackQuaternion(v));
            return;
        case TweenProperty::EulerAngles:
            t->SetEulerAngles(Vector3(v));
            return;
        case TweenProperty::LocalEulerAngles:
            t->SetLocalEulerAngles(Vector3(v));
            return;
        case TweenProperty::Sequence:
            return;
    }
}

/// `delta` applied `times` times: the same axis, `times` times the angle.
Quaternion Repeat(const Quaternion& delta, int times) {
    float angle = glm::angle(delta);
    // A turn this small has no dependable axis to repeat about, so it counts as no turn at all.
    if (times == 0 || std::abs(angle) < 1e-7f) {
        return QuaternionIdentity();
    }
    // A 30 degree delta repeated 3 times becomes one 90 degree turn, with no error building up
    // from chained products.
    return glm::angleAxis(angle * static_cast<float>(times), glm::axis(delta));
}

}  // namespace

Vector4 TweenValues::Read(const TweenSlot& slot) {
    Vector4 full = ReadFull(slot);
    // With axis 1, a full value of (3, 7, 9, 0) is returned as (7, 0, 0, 0).
    return slot.axis >= 0 ? Vector4(full[slot.axis], 0, 0, 0) : full;
}

void TweenValues::Write(const TweenSlot& slot, const Vector4& value) {
    if (slot.axis < 0) {
        WriteFull(slot, value);
        return;
    }
    // One axis: the other components stay as they are now, so other tweens may drive them.
    Vector4 full = ReadFull(slot);
    full[slot.axis] = value.x;
    WriteFull(slot, full);
}

void TweenValues::CaptureStart(TweenSlot& slot) {
    // Read before the end is worked out, because relative ends are built on the start.
    slot.from = Read(slot);
    if (slot.property == TweenProperty::PunchScale) {
        // Not a value to arrive at: Apply scales this offset by the punch curve and adds it to the
        // start scale. The relative flag plays no part here.
        slot.to = slot.endSetting;  // the punch offset
    } else if (slot.kind == TweenValueKind::Quaternion) {
        Quaternion end = UnpackQuaternion(slot.endSetting);
        // Rotations combine by multiplication. With the end setting on the right, a relative turn
        // happens about the start rotation's own axes.
        slot.to = Pack(slot.relative ? UnpackQuaternion(slot.from) * end : end);
    } else {
        // From 2 with a setting of 3, a relative tween ends at 5 and an absolute one at 3.
        slot.to = slot.relative ? slot.from + slot.endSetting : slot.endSetting;
    }
    slot.started = true;
}

void TweenValues::Apply(const TweenSlot& slot, int loop, float eased) {
    if (slot.property == TweenProperty::PunchScale) {
        float offset = EaseCurve::Punch(eased, slot.vibrations, slot.elasticity);
        Vector4 value = slot.from;
        // At zero offset the captured scale is written back exactly as stored. The loop number
        // does not matter to a punch.
        if (offset != 0) {
            value += slot.to * offset;
        }
        Write(slot, value);
        return;
    }
    // Loop 0 has nothing to carry over, and for other loop types the loop number has no effect on
    // the result.
    bool incremental = slot.loopType == LoopType::Incremental && loop > 0;
    if (slot.kind == TweenValueKind::Quaternion) {
        Quaternion a = UnpackQuaternion(slot.from);
        Quaternion b = UnpackQuaternion(slot.to);
        if (incremental) {
            // b * inverse(a) is the turn that leads from a to b when applied on the left, which is
            // why step also goes on the left below. If a to b is 30 degrees about one axis, loop 2
            // shifts both ends by 60 degrees.
            Quaternion step = Repeat(b * glm::inverse(a), loop);
            a = glm::normalize(step * a);
            b = glm::normalize(step * b);
        }
        // The exact ends bypass slerp and its rounding; values in between are normalised so that a
        // unit rotation is written.
        Quaternion q = eased == 0 ? a : eased == 1 ? b : glm::normalize(glm::slerp(a, b, eased));
        Write(slot, Pack(q));
        return;
    }
    Vector4 a = slot.from;
    Vector4 b = slot.to;
    if (incremental) {
        // Each finished loop moves both ends by the full distance: from 0 to 10, loop 2 carries 20
        // and runs from 20 to 30.
        Vector4 carried = (b - a) * static_cast<float>(loop);
        a += carried;
        b += carried;
    }
    // The ends are returned as stored so that a finished tween lands exactly on its end value.
    Write(slot, eased == 0 ? a : eased == 1 ? b : a + (b - a) * eased);
}
