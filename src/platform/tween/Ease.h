#pragma once
// Easing curves: how a tween's progress from 0 to 1 maps to the share of the change applied.

/// The easing curves a tween can follow (Robert Penner's set, plus Linear).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// Evaluates easing curves and the punch oscillation.
class EaseCurve {
public:
    /// How far the Back curves overshoot by default (about 10% of the change).
    static constexpr float kDefaultOvershoot = 1.70158f;
    /// The Elastic curves' default amplitude; a larger one swings further past the end.
    static constexpr float kDefaultAmplitude = 1.0f;

    /// The eased share for progress `t`, with the default overshoot, amplitude and period.
    /// Every curve gives exactly 0 for t <= 0 and exactly 1 for t >= 1.
    static float Evaluate(Ease ease, float t);
    /// As above; `overshootOrAmplitude` is the Back overshoot or the Elastic amplitude, `period`
    /// the Elastic period as a share of the duration (0: 0.3, or 0.45 for InOutElastic).
    static float Evaluate(Ease ease, float t, float overshootOrAmplitude, float period);
    /// The default of the ease's shape parameter (overshoot for Back, amplitude otherwise).
    static float DefaultParameter(Ease ease);

    /// The offset share of a punch at progress `t`: it swings out to exactly 1, then back and
    /// forth `vibrations` times with a shrinking size, and is exactly 0 at both ends. The swings
    /// towards the other side are `elasticity` (0..1) times as large: 0 only ever returns to the
    /// rest value, 1 swings as far past it as out.
    static float Punch(float t, int vibrations, float elasticity);
};
