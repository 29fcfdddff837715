#include "ui/PulseChildren.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/TransformTween.h"
#include "ui/ComfortSettings.h"

void PulseChildren::OnEnable() {
    _delay = WaitSeconds{loopDelay};
    StartCoroutine(Pulse());
}

void PulseChildren::OnDisable() {
    // Switching only the component off must not leave a loop running to double up on the next
    // enabling (switching the object off stops it anyway).
    StopAllCoroutines();
}

Routine PulseChildren::Pulse() {
    co_await WaitSeconds{initialDelay};
    for (;;) {
        // Children are looked up each round so ones added or removed meanwhile take part.
        for (int i = 0; i < transform().childCount() && !ComfortSettings::reducedMotion(); ++i) {
            TransformTween::PunchScale(transform().GetChild(i), punchSize(), pulseLength,
                                       vibrations, kElasticity);
            co_await _delay;
        }
        co_await WaitSeconds{repeatPeriod};
    }
}
