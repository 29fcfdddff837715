/*
 * Drives a two-state chest by scaling its lid. Play sets a pose at once, while SetTrigger checks
 * the current state and lets MoveLid run the tweens. Both change the state first, remember the
 * lid's rest scale once, and kill running tweens before they touch the scale, so two moves never
 * fight over it.
 */
#include "collection/ChestAnimator.h"

#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTween.h"

void ChestAnimator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (layer != 0 || (stateName != kClosedState && stateName != kOpenState)) {
        Log::Warning("ChestAnimator has no state " + std::string(stateName) + " on layer " +
                     std::to_string(layer));
        return;
    }
    _state = stateName;
    if (!lid) {
        return;
    }
    CaptureRestScale();
    Tween::Kill(*lid);
    std::string_view other = stateName == kOpenState ? kClosedState : kOpenState;
    float t = normalizedTime < 0 ? 0 : (normalizedTime > 1 ? 1 : normalizedTime);
    // Blends from the other state's pose to the requested one: opening at 0.5 from a rest height
    // of 1 gives 1 + (1.12 - 1) * 0.5 = 1.06.
    lid->SetLocalScale(Pose(other) + (Pose(stateName) - Pose(other)) * t);
}

void ChestAnimator::SetTrigger(std::string_view trigger) {
    if (trigger == kOpenTrigger) {
        // The state already names the target while the lid still moves, so a second "Open" does
        // not restart the tween, and a "Close" may interrupt the opening.
        if (_state == kClosedState) {
            MoveLid(kOpenState, kOpenDuration);
        }
        return;
    }
    if (trigger == kCloseTrigger) {
        if (_state == kOpenState) {
            MoveLid(kClosedState, kCloseDuration);
        }
        return;
    }
    Log::Warning("ChestAnimator has no trigger " + std::string(trigger));
}

bool ChestAnimator::IsInTransition() const {
    // Opening uses two tweens, and the second waits out the first, so both are asked.
    return _give.IsActive() || _swing.IsActive();
}

void ChestAnimator::OnDestroy() {
    if (lid) {
        Tween::Kill(*lid);
    }
}

Vector3 ChestAnimator::Pose(std::string_view state) const {
    return state == kOpenState ? _restScale * kOpenPose : _restScale;
}

void ChestAnimator::MoveLid(std::string_view toState, float duration) {
    _state = toState;
    if (!lid) {
        return;
    }
    CaptureRestScale();
    Tween::Kill(*lid);
    if (toState == kOpenState) {
        // The lid gives a little (squashed) before it springs open.
        Vector3 squash = _restScale * Vector3{1.1f, 0.84f, 1};
        // The two parts share the duration: of 0.6 seconds the squash takes 0.18, and the spring
        // waits that long and then runs for 0.42.
        _give = TransformTween::Scale(*lid, squash, duration * 0.3f).SetEase(Ease::OutQuad);
        _swing = TransformTween::Scale(*lid, Pose(kOpenState), duration * 0.7f)
                     .SetDelay(duration * 0.3f)
                     .SetEase(Ease::OutBack);
    } else {
        // Closing has no squash, so the handle left from the last opening is cleared.
        _give = Tween();
        _swing = TransformTween::Scale(*lid, Pose(kClosedState), duration).SetEase(Ease::InQuad);
    }
}

void ChestAnimator::CaptureRestScale() {
    // Captured only once: a later reading could catch the lid open or in mid-tween and make that
    // its rest scale, and every pose would drift from there.
    if (!_restCaptured && lid) {
        _restScale = lid->localScale();
        _restCaptured = true;
    }
}
