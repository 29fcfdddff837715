/*
 * Implements the tween handle: each call looks its slot up by index and generation, and does
 * nothing or returns a neutral value when the tween is gone. Settings that change only the tween
 * itself use Find and also work on a step of a sequence. Those that affect timing or playback go
 * through TopLevel, which refuses steps because their sequence runs them. Storage and killing are
 * left to TweenManager, and moving through time to TweenPlayback.
 */
#include "platform/tween/Tween.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenPlayback.h"
#include "platform/tween/TweenValues.h"

namespace {

constexpr const char* kNestedWarning =
    "This tween is part of a sequence, which runs it; control the sequence instead";

/// The slot of a handle that may be controlled on its own; null (with a warning for a step of
/// a sequence) otherwise.
TweenSlot* TopLevel(const Tween& handle) {
    TweenSlot* slot = TweenManager::Find(handle);
    // An owner means the tween is a step. A dead handle passes through as null without a warning,
    // since using one is allowed.
    if (slot != nullptr && slot->owner != kNoSlot) {
        Log::Warning(kNestedWarning);
        return nullptr;
    }
    return slot;
}

// T is the type the getter and setter exchange, while kind is what gets interpolated; the two
// differ when only one component is tweened.
template <class T>
Tween MakeCustom(std::function<T()> getter, std::function<void(T)> setter, const Vector4& end,
                 float duration, TweenValueKind kind, int axis) {
    // Checked before Create, so a refused call takes no slot from the pool.
    if (!getter || !setter) {
        Log::Warning("Tween::To needs both a getter and a setter; no tween was made");
        return {};
    }
    Tween tween = TweenManager::Create(TweenProperty::Custom, kind, duration);
    TweenSlot& slot = *TweenManager::Find(tween);
    slot.access = TweenAccess<T>{std::move(getter), std::move(setter)};
    slot.endSetting = end;
    slot.axis = static_cast<int8_t>(axis);
    return tween;
}

}  // namespace

Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                float duration) {
    return MakeCustom<float>(std::move(getter), std::move(setter), TweenValue::Pack(end), duration,
                             TweenValueKind::Float, -1);
}

Tween Tween::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                const Vector2& end, float duration) {
    return MakeCustom<Vector2>(std::move(getter), std::move(setter), TweenValue::Pack(end),
                               duration, TweenValueKind::Vector2, -1);
}

Tween Tween::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                const Vector3& end, float duration) {
    return MakeCustom<Vector3>(std::move(getter), std::move(setter), TweenValue::Pack(end),
                               duration, TweenValueKind::Vector3, -1);
}

Tween Tween::To(std::function<Color()> getter, std::function<void(Color)> setter, const Color& end,
                float duration) {
    return MakeCustom<Color>(std::move(getter), std::move(setter), TweenValue::Pack(end), duration,
                             TweenValueKind::Color, -1);
}

Tween Tween::To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                const Quaternion& end, float duration) {
    return MakeCustom<Quaternion>(std::move(getter), std::move(setter), TweenValue::Pack(end),
                                  duration, TweenValueKind::Quaternion, -1);
}

// The getter and setter handle a whole Color, but the kind is Float and axis 3 picks the alpha, so
// just that channel is tweened.
Tween Tween::ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter,
                     float endAlpha, float duration) {
    return MakeCustom<Color>(std::move(getter), std::move(setter), TweenValue::Pack(endAlpha),
                             duration, TweenValueKind::Float, 3);
}

void Tween::SetCapacity(int tweens, int sequences) {
    TweenManager::SetCapacity(tweens, sequences);
}

int Tween::Kill(const Object& target, bool complete) {
    return TweenManager::KillTarget(target, complete);
}

// The result counts sequences and independent tweens; steps go down with their sequence. For one
// sequence of two tweens this returns 1, while ActiveCount gives 3 beforehand.
int Tween::KillAll(bool complete) {
    return TweenManager::KillAll(complete);
}

int Tween::ActiveCount() {
    return TweenManager::ActiveCount();
}

Tween Tween::SetEase(Ease ease) {
    return SetEase(ease, EaseCurve::DefaultParameter(ease), 0);
}

Tween Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (TweenSlot* slot = TweenManager::Find(*this)) {
        slot->ease = ease;
        slot->easeParameter = overshootOrAmplitude;
        slot->easePeriod = period;
    }
    return *this;
}

// A step is refused because its sequence measured its length when it was added. Loops must be set
// before that.
Tween Tween::SetLoops(int loops, LoopType type) {
    if (TweenSlot* slot = TopLevel(*this)) {
        if (type == LoopType::Incremental && slot->property == TweenProperty::Sequence) {
            Log::Warning("A sequence cannot loop incrementally; it restarts each loop instead");
            type = LoopType::Restart;
        }
        // All negative counts are stored as -1, the endless mark, and 0 becomes 1, so a tween
        // plays at least once.
        slot->loops = loops < 0 ? -1 : std::max(1, loops);
        slot->loopType = type;
    }
    return *this;
}

Tween Tween::SetDelay(float seconds) {
    if (TweenSlot* slot = TopLevel(*this)) {
        // Written as a negation so that NaN is caught too.
        if (!(seconds >= 0) || !std::isfinite(seconds)) {
            Log::Warning(
                fmt::format("Tween delay {} is not a number of seconds; using 0", seconds));
            seconds = 0;
        }
        slot->delay = seconds;
    }
    return *this;
}

Tween Tween::SetRelative(bool relative) {
    if (TweenSlot* slot = TweenManager::Find(*this)) {
        slot->relative = relative;
    }
    return *this;
}

Tween Tween::SetIgnoreTimeScale(bool ignore) {
    if (TweenSlot* slot = TopLevel(*this)) {
        slot->unscaled = ignore;
    }
    return *this;
}

// Goes through Play and Pause, so a step is refused here as well. Passing true to a tween that is
// already playing changes nothing.
Tween Tween::SetAutoPlay(bool autoPlay) {
    if (autoPlay) {
        Play();
    } else {
        Pause();
    }
    return *this;
}

Tween Tween::SetAutoKill(bool autoKill) {
    if (TweenSlot* slot = TweenManager::Find(*this)) {
        slot->autoKill = autoKill;
    }
    return *this;
}

Tween Tween::SetTarget(const Object& target) {
    if (TweenSlot* slot = TweenManager::Find(*this)) {
        // The manager also keeps a count of tweens per target, which Kill by object consults
        // first. Writing the slot directly would leave that count wrong and the tween could be
        // missed.
        TweenManager::SetTarget(*slot, target);
    }
    return *this;
}

Tween Tween::OnComplete(std::function<void()> call) {
    if (TweenSlot* slot = TweenManager::Find(*this)) {
        slot->onComplete = std::move(call);
    }
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> call) {
    if (TweenSlot* slot = TweenManager::Find(*this)) {
        slot->onUpdate = std::move(call);
    }
    return *this;
}

Tween Tween::OnKill(std::function<void()> call) {
    if (TweenSlot* slot = TweenManager::Find(*this)) {
        slot->onKill = std::move(call);
    }
    return *this;
}

void Tween::Play() {
    TweenSlot* slot = TopLevel(*this);
    // A playing tween must be left alone: resetting countFromFrame on each call would hold it
    // still if Play were called every frame. A complete one needs Restart.
    if (slot == nullptr || slot->playing || slot->complete) {
        return;
    }
    slot->playing = true;
    // The update gives a tween zero seconds while countFromFrame is not behind the current frame,
    // so time that passed during the pause is not counted.
    slot->countFromFrame = Time::frameCount();
}

void Tween::Pause() {
    if (TweenSlot* slot = TopLevel(*this)) {
        slot->playing = false;
    }
}

void Tween::Restart(bool includeDelay) {
    TweenSlot* slot = TopLevel(*this);
    if (slot == nullptr) {
        return;
    }
    TweenPlayback::Rewind(_index);
    if (!includeDelay) {
        // Marks the wait as already served: with a delay of 2, delayElapsed becomes 2. It comes
        // after the rewind so that this value is the one that stands.
        slot->delayElapsed = slot->delay;
    }
    slot->playing = true;
    slot->countFromFrame = Time::frameCount();
}

void Tween::Rewind() {
    if (TopLevel(*this) != nullptr) {
        TweenPlayback::Rewind(_index);
    }
}

void Tween::Complete() {
    if (TopLevel(*this) != nullptr) {
        TweenPlayback::Complete(_index);
    }
}

void Tween::Kill(bool complete) {
    TweenSlot* slot = TweenManager::Find(*this);
    if (slot == nullptr) {
        return;
    }
    // Steps cannot be completed on their own, so for them `complete` is ignored and they are just
    // killed. Their slot stays reserved until the sequence itself is killed.
    if (complete && slot->owner == kNoSlot) {
        TweenManager::CompleteAndKill(_index);
    } else {
        TweenManager::KillSlot(_index, true);
    }
}

bool Tween::IsActive() const {
    const TweenSlot* slot = TweenManager::Find(*this);
    // A destroyed target is noticed here at once, though the slot lives on until the next update
    // kills it. The null test comes first because an unbound tween has no object whose life could
    // have expired.
    return slot != nullptr && !(slot->target != nullptr && slot->targetLife.expired());
}

bool Tween::IsPlaying() const {
    if (!IsActive()) {
        return false;
    }
    const TweenSlot* slot = TweenManager::Find(*this);
    // Adoption sets a step's own playing flag and Pause cannot clear it, so only the outermost
    // sequence can tell. A step of a paused sequence therefore reports false.
    while (slot->owner != kNoSlot) {
        slot = &TweenManager::Slot(slot->owner);
    }
    return slot->playing && !slot->complete;
}

bool Tween::IsComplete() const {
    const TweenSlot* slot = TweenManager::Find(*this);
    return slot != nullptr && slot->complete;
}

float Tween::Elapsed(bool includeLoops) const {
    const TweenSlot* slot = TweenManager::Find(*this);
    if (slot == nullptr) {
        return 0;
    }
    if (includeLoops) {
        return static_cast<float>(slot->elapsed);
    }
    double inLoop = 0;
    // Only the position within the loop is wanted, which comes back through the last argument. The
    // complete flag is passed on because a finished tween sits exactly on a loop boundary.
    TweenPlayback::LoopAt(*slot, slot->elapsed, slot->complete, inLoop);
    return static_cast<float>(inLoop);
}

float Tween::Duration(bool includeLoops) const {
    const TweenSlot* slot = TweenManager::Find(*this);
    if (slot == nullptr) {
        return 0;
    }
    if (!includeLoops) {
        return slot->duration;
    }
    // The delay is not included. Four loops of 0.5 seconds give 2.
    return slot->loops < 0 ? -1.0f : slot->duration * static_cast<float>(slot->loops);
}

int Tween::CompletedLoops() const {
    const TweenSlot* slot = TweenManager::Find(*this);
    if (slot == nullptr) {
        return 0;
    }
    // Avoids dividing by zero. Without a length there is no progress to measure, so the loops
    // count as played once the tween is complete, and an endless one counts as 1.
    if (slot->duration <= 0) {
        return slot->complete ? std::max(1, slot->loops) : 0;
    }
    // The small allowance counts a loop whose summed frame times fall just short of its end. With
    // a duration of 0.5 and 1.2 seconds elapsed, the quotient is about 2.4 and the result 2.
    double loops = std::floor((slot->elapsed + TweenPlayback::kEpsilon) / slot->duration);
    // Endless tweens are stored as -1 and must skip this cap, or the count would turn negative.
    if (slot->loops > 0) {
        loops = std::min(loops, static_cast<double>(slot->loops));
    }
    return static_cast<int>(loops);
}
