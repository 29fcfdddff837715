/*
 * Computes tween easing curves and a damped punch oscillation from closed formulas, without any
 * stored state. `Evaluate` settles both ends itself and passes only progress strictly between 0
 * and 1 to `Curve`, which works in double. One shape parameter serves two families: Back curves
 * read it as overshoot, Elastic curves as amplitude, and the rest ignore it. `Punch` stands apart
 * and blends between a row of shrinking peaks.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kHalfPi = kPi / 2;
constexpr double kTwoPi = kPi * 2;

// Four parabolas of equal steepness that meet at height 1. As 7.5625 is 2.75 squared, the first
// reaches 1 at t = 1 / 2.75. The second has its low point 0.75 at 1.5 / 2.75 and is back at 0.25 +
// 0.75 = 1 by 2 / 2.75. The constants belong together: changing one opens a jump at the joins.
double OutBounce(double t) {
    constexpr double k = 7.5625;
    constexpr double d = 2.75;
    if (t < 1 / d) {
        return k * t * t;
    }
    if (t < 2 / d) {
        t -= 1.5 / d;
        return k * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return k * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return k * t * t + 0.984375;
}

// The same curve turned round in both time and value.
double InBounce(double t) {
    return 1 - OutBounce(1 - t);
}

/// The phase shift of an Elastic curve; an amplitude below 1 cannot reach the end and is raised.
double ElasticShift(double& amplitude, double period) {
    // The shift is chosen so that amplitude times the sine of the shift's angle is 1, which makes
    // the curve meet its end. For amplitude 2 and period 0.3 it is 0.3 / 2pi * asin(0.5) = 0.025.
    // The raised amplitude goes back through the reference because the caller scales the wave by
    // it.
    if (amplitude < 1) {
        amplitude = 1;
        return period / 4;
    }
    return period / kTwoPi * std::asin(1 / amplitude);
}

// Expects t strictly between 0 and 1. The InOut polynomials double t and use one formula for each
// half, both giving 0.5 at the join.
double Curve(Ease ease, double t, double s, double period) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5 * (std::cos(kPi * t) - 1);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2);
        case Ease::InOutQuad:
            t *= 2;
            if (t < 1) {
                return 0.5 * t * t;
            }
            // For progress 0.75, t is 1.5 after doubling and 0.5 here, giving -0.5 * (0.5 * -1.5 -
            // 1) = 0.875.
            t -= 1;
            return -0.5 * (t * (t - 2) - 1);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            t -= 1;
            return t * t * t + 1;
        case Ease::InOutCubic:
            t *= 2;
            if (t < 1) {
                return 0.5 * t * t * t;
            }
            t -= 2;
            return 0.5 * (t * t * t + 2);
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            t -= 1;
            // An even power loses the sign of t - 1, hence the negation that the cubic and quintic
            // forms do without: progress 0.5 gives -(0.0625 - 1) = 0.9375.
            return -(t * t * t * t - 1);
        case Ease::InOutQuart:
            t *= 2;
            if (t < 1) {
                return 0.5 * t * t * t * t;
            }
            t -= 2;
            return -0.5 * (t * t * t * t - 2);
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            t -= 1;
            return t * t * t * t * t + 1;
        case Ease::InOutQuint:
            t *= 2;
            if (t < 1) {
                return 0.5 * t * t * t * t * t;
            }
            t -= 2;
            return 0.5 * (t * t * t * t * t + 2);
        case Ease::InExpo:
            // This tends to 2^-10, about 0.001, as t nears 0, and OutExpo stops as far short of 1;
            // the exact ends come from `Evaluate`.
            return std::pow(2.0, 10 * (t - 1));
        case Ease::OutExpo:
            return 1 - std::pow(2.0, -10 * t);
        case Ease::InOutExpo:
            t *= 2;
            if (t < 1) {
                return 0.5 * std::pow(2.0, 10 * (t - 1));
            }
            return 0.5 * (2 - std::pow(2.0, -10 * (t - 1)));
        case Ease::InCirc:
            return -(std::sqrt(1 - t * t) - 1);
        case Ease::OutCirc:
            t -= 1;
            return std::sqrt(1 - t * t);
        case Ease::InOutCirc:
            t *= 2;
            if (t < 1) {
                return -0.5 * (std::sqrt(1 - t * t) - 1);
            }
            t -= 2;
            return 0.5 * (std::sqrt(1 - t * t) + 1);
        case Ease::InElastic: {
            double p = period > 0 ? period : 0.3;
            double a = s;
            double shift = ElasticShift(a, p);
            // With t now between -1 and 0, the power of two grows from about 0.001 to 1, so the
            // swings widen towards the end.
            t -= 1;
            return -(a * std::pow(2.0, 10 * t) * std::sin((t - shift) * kTwoPi / p));
        }
        case Ease::OutElastic: {
            double p = period > 0 ? period : 0.3;
            double a = s;
            double shift = ElasticShift(a, p);
            return a * std::pow(2.0, -10 * t) * std::sin((t - shift) * kTwoPi / p) + 1;
        }
        case Ease::InOutElastic: {
            double p = period > 0 ? period : 0.45;
            double a = s;
            double shift = ElasticShift(a, p);
            // Maps progress to -1..1 with the join at 0, where the shift makes both branches equal
            // 0.5.
            t = t * 2 - 1;
            if (t < 0) {
                return -0.5 * a * std::pow(2.0, 10 * t) * std::sin((t - shift) * kTwoPi / p);
            }
            return 0.5 * a * std::pow(2.0, -10 * t) * std::sin((t - shift) * kTwoPi / p) + 1;
        }
        case Ease::InBack:
            // Negative while t is below s / (s + 1), about 0.63 for the default overshoot; this is
            // the pull back before the start.
            return t * t * ((s + 1) * t - s);
        case Ease::OutBack:
            t -= 1;
            return t * t * ((s + 1) * t + s) + 1;
        case Ease::InOutBack:
            // Each half is drawn at half height, which would halve the overshoot too. The larger
            // s, about 2.595 for the default, brings it back to roughly 10% of the change.
            s *= 1.525;
            t *= 2;
            if (t < 1) {
                return 0.5 * (t * t * ((s + 1) * t - s));
            }
            t -= 2;
            return 0.5 * (t * t * ((s + 1) * t + s) + 2);
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5) {
                return InBounce(t * 2) * 0.5;
            }
            return OutBounce(t * 2 - 1) * 0.5 + 0.5;
    }
    // Reached only by a value that is none of the enumerators, which is then treated as linear.
    return t;
}

bool IsElastic(Ease ease) {
    return ease == Ease::InElastic || ease == Ease::OutElastic || ease == Ease::InOutElastic;
}

}  // namespace

float EaseCurve::DefaultParameter(Ease ease) {
    // Every curve outside the Elastic three gets the overshoot, though only the Back curves make
    // use of it.
    return IsElastic(ease) ? kDefaultAmplitude : kDefaultOvershoot;
}

float EaseCurve::Evaluate(Ease ease, float t) {
    // Period 0 lets `Curve` pick its own default for the Elastic curve in question.
    return Evaluate(ease, t, DefaultParameter(ease), 0);
}

float EaseCurve::Evaluate(Ease ease, float t, float overshootOrAmplitude, float period) {
    // The ends are pinned so that a finished tween sits exactly on its end value, whatever
    // rounding the curve's formula has there.
    if (!(t > 0)) {
        // The negated test also catches NaN, which would otherwise pass both end checks.
        return 0;
    }
    if (t >= 1) {
        return 1;
    }
    return static_cast<float>(Curve(ease, t, overshootOrAmplitude, period));
}

float EaseCurve::Punch(float t, int vibrations, float elasticity) {
    if (!(t > 0) || t >= 1) {
        return 0;
    }
    // Peaks alternate between the punch side (+) and the other side (-elasticity), shrinking
    // linearly; the path runs 0, peak 1, ..., peak M, 0 in equal steps, each step a half sine
    // so the motion slows into every turn like a spring.
    int peaks = std::max(1, 2 * std::max(0, vibrations));
    // Two vibrations make four peaks of size 1, 0.75, 0.5 and 0.25, the second and fourth scaled
    // by -elasticity. Zero or negative vibrations leave one peak: out and back.
    double back = std::clamp(static_cast<double>(elasticity), 0.0, 1.0);
    auto waypoint = [&](int i) -> double {
        if (i <= 0 || i > peaks) {
            return 0;
        }
        double size = static_cast<double>(peaks + 1 - i) / peaks;
        return (i % 2 == 1) ? size : -back * size;
    };
    // Four peaks need five steps, so t = 0.5 gives 2.5: halfway from peak 2 to peak 3, which is
    // -0.125 at elasticity 1. If rounding lifts the product to the full step count, both waypoints
    // are 0 and so is the result.
    double steps = t * (peaks + 1);
    int step = static_cast<int>(steps);
    double u = steps - step;
    double from = waypoint(step);
    double to = waypoint(step + 1);
    // The cosine weight runs from 0 to 1 with zero slope at both ends, so neighbouring steps join
    // without a kink.
    return static_cast<float>(from + (to - from) * (0.5 - 0.5 * std::cos(kPi * u)));
}
