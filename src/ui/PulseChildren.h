#pragma once
// An attention effect: the children of an object swell and spring back one after another.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

/// While its object is enabled, punches the scale of each child in turn, `loopDelay` apart,
/// then rests `repeatPeriod` and begins again. The first round waits `initialDelay`.
class PulseChildren final : public Component {
public:
    /// Seconds before the first round after each enabling.
    float initialDelay = 0;
    /// Seconds of rest after the last child of a round.
    float repeatPeriod = 10;
    /// Seconds between the pulses of two children.
    float loopDelay = 0.2f;
    /// Seconds one pulse lasts.
    float pulseLength = 0.75f;
    /// How far a pulse overshoots the scale on every axis.
    float pulseSize = 0.2f;
    /// Oscillations of one pulse.
    int vibrations = 5;

    /// The punch given to each child: `pulseSize` on every axis.
    Vector3 punchSize() const { return {pulseSize, pulseSize, pulseSize}; }
    /// Springiness of each pulse.
    static constexpr float kElasticity = 0.25f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine Pulse();

    WaitSeconds _delay{0};
};
