// Easing curves at known points; the expected values come from the closed forms of each curve.
#include <gtest/gtest.h>

#include <string>

#include "platform/tween/Ease.h"

namespace {

// One point on one curve, evaluated without overshoot, amplitude or period, so the rows also pin
// the defaults of the Back and Elastic curves.
struct EaseCase {
    const char* name;
    Ease ease;
    float t;
    float expected;
};

class EaseAtPoint : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseAtPoint, MatchesTheCurve) {
    const EaseCase& c = GetParam();
    // The tolerance is absolute and leaves room for float rounding in sines, roots and powers;
    // exact results are demanded only at the two ends, in EveryCurveIsPinnedExactlyAtBothEnds.
    EXPECT_NEAR(EaseCurve::Evaluate(c.ease, c.t), c.expected, 1e-6f);
}

// Each curve is taken at 0.30 and 0.75, one on either side of the middle, so the in-out curves are
// checked in both halves: InOutQuad gives 2 * 0.3 * 0.3 = 0.18 in the first and 1 - 2 * 0.25 *
// 0.25 = 0.875 in the second. Some Back and Elastic values lie below 0 or above 1, so a result
// must not be clamped to that range. The Elastic rows fit an amplitude of 1 with a period of 0.3,
// or 0.45 for InOutElastic.
const EaseCase kEaseCases[] = {
    {"Linear_30", Ease::Linear, 0.30f, 0.300000000f},
    {"Linear_75", Ease::Linear, 0.75f, 0.750000000f},
    {"InSine_30", Ease::InSine, 0.30f, 0.108993476f},
    {"InSine_75", Ease::InSine, 0.75f, 0.617316568f},
    {"OutSine_30", Ease::OutSine, 0.30f, 0.453990500f},
    {"OutSine_75", Ease::OutSine, 0.75f, 0.923879533f},
    {"InOutSine_30", Ease::InOutSine, 0.30f, 0.206107374f},
    {"InOutSine_75", Ease::InOutSine, 0.75f, 0.853553391f},
    {"InQuad_30", Ease::InQuad, 0.30f, 0.090000000f},
    {"InQuad_75", Ease::InQuad, 0.75f, 0.562500000f},
    {"OutQuad_30", Ease::OutQuad, 0.30f, 0.510000000f},
    {"OutQuad_75", Ease::OutQuad, 0.75f, 0.937500000f},
    {"InOutQuad_30", Ease::InOutQuad, 0.30f, 0.180000000f},
    {"InOutQuad_75", Ease::InOutQuad, 0.75f, 0.875000000f},
    {"InCubic_30", Ease::InCubic, 0.30f, 0.027000000f},
    {"InCubic_75", Ease::InCubic, 0.75f, 0.421875000f},
    {"OutCubic_30", Ease::OutCubic, 0.30f, 0.657000000f},
    {"OutCubic_75", Ease::OutCubic, 0.75f, 0.984375000f},
    {"InOutCubic_30", Ease::InOutCubic, 0.30f, 0.108000000f},
    {"InOutCubic_75", Ease::InOutCubic, 0.75f, 0.937500000f},
    {"InQuart_30", Ease::InQuart, 0.30f, 0.008100000f},
    {"InQuart_75", Ease::InQuart, 0.75f, 0.316406250f},
    {"OutQuart_30", Ease::OutQuart, 0.30f, 0.759900000f},
    {"OutQuart_75", Ease::OutQuart, 0.75f, 0.996093750f},
    {"InOutQuart_30", Ease::InOutQuart, 0.30f, 0.064800000f},
    {"InOutQuart_75", Ease::InOutQuart, 0.75f, 0.968750000f},
    {"InQuint_30", Ease::InQuint, 0.30f, 0.002430000f},
    {"InQuint_75", Ease::InQuint, 0.75f, 0.237304688f},
    {"OutQuint_30", Ease::OutQuint, 0.30f, 0.831930000f},
    {"OutQuint_75", Ease::OutQuint, 0.75f, 0.999023438f},
    {"InOutQuint_30", Ease::InOutQuint, 0.30f, 0.038880000f},
    {"InOutQuint_75", Ease::InOutQuint, 0.75f, 0.984375000f},
    {"InExpo_30", Ease::InExpo, 0.30f, 0.007812500f},
    {"InExpo_75", Ease::InExpo, 0.75f, 0.176776695f},
    {"OutExpo_30", Ease::OutExpo, 0.30f, 0.875000000f},
    {"OutExpo_75", Ease::OutExpo, 0.75f, 0.994475728f},
    {"InOutExpo_30", Ease::InOutExpo, 0.30f, 0.031250000f},
    {"InOutExpo_75", Ease::InOutExpo, 0.75f, 0.984375000f},
    {"InCirc_30", Ease::InCirc, 0.30f, 0.046060799f},
    {"InCirc_75", Ease::InCirc, 0.75f, 0.338562172f},
    {"OutCirc_30", Ease::OutCirc, 0.30f, 0.714142843f},
    {"OutCirc_75", Ease::OutCirc, 0.75f, 0.968245837f},
    {"InOutCirc_30", Ease::InOutCirc, 0.30f, 0.100000000f},
    {"InOutCirc_75", Ease::InOutCirc, 0.75f, 0.933012702f},
    {"InElastic_30", Ease::InElastic, 0.30f, -0.003906250f},
    {"InElastic_75", Ease::InElastic, 0.75f, 0.088388348f},
    {"OutElastic_30", Ease::OutElastic, 0.30f, 0.875000000f},
    {"OutElastic_75", Ease::OutElastic, 0.75f, 1.005524272f},
    {"InOutElastic_30", Ease::InOutElastic, 0.30f, 0.023938889f},
    {"InOutElastic_75", Ease::InOutElastic, 0.75f, 0.988030556f},
    {"InBack_30", Ease::InBack, 0.30f, -0.080199540f},
    {"InBack_75", Ease::InBack, 0.75f, 0.182590312f},
    {"OutBack_30", Ease::OutBack, 0.30f, 0.907132260f},
    {"OutBack_75", Ease::OutBack, 0.75f, 1.064136563f},
    {"InOutBack_30", Ease::InOutBack, 0.30f, -0.078833484f},
    {"InOutBack_75", Ease::InOutBack, 0.75f, 1.099681844f},
    {"InBounce_30", Ease::InBounce, 0.30f, 0.069375000f},
    {"InBounce_75", Ease::InBounce, 0.75f, 0.527343750f},
    {"OutBounce_30", Ease::OutBounce, 0.30f, 0.680625000f},
    {"OutBounce_75", Ease::OutBounce, 0.75f, 0.972656250f},
    {"InOutBounce_30", Ease::InOutBounce, 0.30f, 0.045000000f},
    {"InOutBounce_75", Ease::InOutBounce, 0.75f, 0.882812500f},
};

// GoogleTest takes only letters, digits and underscores in these names and wants them unique
// within the suite, hence forms such as Linear_30 without a decimal point.
INSTANTIATE_TEST_SUITE_P(Curves, EaseAtPoint, ::testing::ValuesIn(kEaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EaseCurveTest, EveryCurveIsPinnedExactlyAtBothEnds) {
    // Curves such as InExpo do not reach 0 by their formula, and OutSine's cos(pi/2) is not
    // exactly 0 in floats: the ends must still be exact so finished tweens land on their values.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        // The loop counts through the enum by value, so it covers every curve only while the
        // values run from 0 without gaps and InOutBounce stays the last one.
        Ease ease = static_cast<Ease>(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(EaseCurve::Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseCurve::Evaluate(ease, 1.0f), 1.0f);
        // A time outside 0 to 1 gives the value of the nearer end; the formula is not carried on
        // past it.
        EXPECT_EQ(EaseCurve::Evaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseCurve::Evaluate(ease, 1.5f), 1.0f);
    }
}

// A point on a curve whose shape is given by the caller. The Back rows use parameter as the
// overshoot and pass 0 for the period, while the Elastic row uses it as the amplitude.
struct ShapedCase {
    const char* name;
    Ease ease;
    float t;
    float parameter;
    float period;
    float expected;
};

class ShapedEase : public ::testing::TestWithParam<ShapedCase> {};

TEST_P(ShapedEase, UsesTheGivenOvershootOrAmplitude) {
    const ShapedCase& c = GetParam();
    // For OutBack at 0.5 with overshoot 2.5, the distance from the end is -0.5, so the value is 1
    // + 0.25 * (3.5 * -0.5 + 2.5) = 1.1875. InBack at 0.4 with overshoot 3 gives 0.16 * (4 * 0.4 -
    // 3) = -0.224.
    EXPECT_NEAR(EaseCurve::Evaluate(c.ease, c.t, c.parameter, c.period), c.expected, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    Parameters, ShapedEase,
    ::testing::Values(ShapedCase{"OutBackOvershoot2_5", Ease::OutBack, 0.5f, 2.5f, 0, 1.1875f},
                      ShapedCase{"InBackOvershoot3", Ease::InBack, 0.4f, 3.0f, 0, -0.224f},
                      ShapedCase{"OutElasticAmplitude2Period0_5", Ease::OutElastic, 0.3f, 2.0f,
                                 0.5f, 0.9738678842f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
