/*
 * Pins down the plain maths behind tweens: the easing functions, and the keyed curves that can
 * shape a motion instead. The ease tests push a table of expected values, the two end points and
 * the extra shape parameters through one evaluator, which takes seconds and a duration and returns
 * the fraction of the motion covered. The curve tests build key lists by hand or through helpers
 * and sample them between, on and outside the keys. No engine or clock is involved, so no state
 * passes from one test to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

using eng::AnimationCurve;
using eng::Ease;
using eng::EvaluateEase;

namespace {

// One point on an ease. `t` is a fraction of the duration; `expected` is the fraction of the
// motion covered, which may leave 0..1: InBack at 0.5 is -0.0877.
struct Sample {
    Ease ease;
    double t;
    double expected;
};

// Penner's equations evaluated independently in double precision, default overshoot 1.70158 and the
// default elastic period (0.3 of the duration, 0.45 for in-out).
const Sample kSamples[] = {
    {Ease::Linear, 0.2, 0.2000000}, {Ease::Linear, 0.5, 0.5000000}, {Ease::Linear, 0.8, 0.8000000},
    {Ease::InSine, 0.2, 0.0489435}, {Ease::InSine, 0.5, 0.2928932}, {Ease::InSine, 0.8, 0.6909830},
    {Ease::OutSine, 0.2, 0.3090170}, {Ease::OutSine, 0.5, 0.7071068}, {Ease::OutSine, 0.8, 0.9510565},
    {Ease::InOutSine, 0.2, 0.0954915}, {Ease::InOutSine, 0.5, 0.5000000}, {Ease::InOutSine, 0.8, 0.9045085},
    {Ease::InQuad, 0.2, 0.0400000}, {Ease::InQuad, 0.5, 0.2500000}, {Ease::InQuad, 0.8, 0.6400000},
    {Ease::OutQuad, 0.2, 0.3600000}, {Ease::OutQuad, 0.5, 0.7500000}, {Ease::OutQuad, 0.8, 0.9600000},
    {Ease::InOutQuad, 0.2, 0.0800000}, {Ease::InOutQuad, 0.5, 0.5000000}, {Ease::InOutQuad, 0.8, 0.9200000},
    {Ease::InCubic, 0.2, 0.0080000}, {Ease::InCubic, 0.5, 0.1250000}, {Ease::InCubic, 0.8, 0.5120000},
    {Ease::OutCubic, 0.2, 0.4880000}, {Ease::OutCubic, 0.5, 0.8750000}, {Ease::OutCubic, 0.8, 0.9920000},
    {Ease::InOutCubic, 0.2, 0.0320000}, {Ease::InOutCubic, 0.5, 0.5000000}, {Ease::InOutCubic, 0.8, 0.9680000},
    {Ease::InQuart, 0.2, 0.0016000}, {Ease::InQuart, 0.5, 0.0625000}, {Ease::InQuart, 0.8, 0.4096000},
    {Ease::OutQuart, 0.2, 0.5904000}, {Ease::OutQuart, 0.5, 0.9375000}, {Ease::OutQuart, 0.8, 0.9984000},
    {Ease::InOutQuart, 0.2, 0.0128000}, {Ease::InOutQuart, 0.5, 0.5000000}, {Ease::InOutQuart, 0.8, 0.9872000},
    {Ease::InQuint, 0.2, 0.0003200}, {Ease::InQuint, 0.5, 0.0312500}, {Ease::InQuint, 0.8, 0.3276800},
    {Ease::OutQuint, 0.2, 0.6723200}, {Ease::OutQuint, 0.5, 0.9687500}, {Ease::OutQuint, 0.8, 0.9996800},
    {Ease::InOutQuint, 0.2, 0.0051200}, {Ease::InOutQuint, 0.5, 0.5000000}, {Ease::InOutQuint, 0.8, 0.9948800},
    {Ease::InExpo, 0.2, 0.0039062}, {Ease::InExpo, 0.5, 0.0312500}, {Ease::InExpo, 0.8, 0.2500000},
    {Ease::OutExpo, 0.2, 0.7500000}, {Ease::OutExpo, 0.5, 0.9687500}, {Ease::OutExpo, 0.8, 0.9960938},
    {Ease::InOutExpo, 0.2, 0.0078125}, {Ease::InOutExpo, 0.5, 0.5000000}, {Ease::InOutExpo, 0.8, 0.9921875},
    {Ease::InCirc, 0.2, 0.0202041}, {Ease::InCirc, 0.5, 0.1339746}, {Ease::InCirc, 0.8, 0.4000000},
    {Ease::OutCirc, 0.2, 0.6000000}, {Ease::OutCirc, 0.5, 0.8660254}, {Ease::OutCirc, 0.8, 0.9797959},
    {Ease::InOutCirc, 0.2, 0.0417424}, {Ease::InOutCirc, 0.5, 0.5000000}, {Ease::InOutCirc, 0.8, 0.9582576},
    {Ease::InElastic, 0.2, -0.0066105}, {Ease::InElastic, 0.5, -0.0528837}, {Ease::InElastic, 0.8, -0.4230699},
    {Ease::OutElastic, 0.2, 0.8269301}, {Ease::OutElastic, 0.5, 0.9783663}, {Ease::OutElastic, 0.8, 0.9972958},
    {Ease::InOutElastic, 0.2, 0.0054084}, {Ease::InOutElastic, 0.5, 0.5000000}, {Ease::InOutElastic, 0.8, 1.0132209},
    {Ease::InBack, 0.2, -0.0464506}, {Ease::InBack, 0.5, -0.0876975}, {Ease::InBack, 0.8, 0.2941978},
    {Ease::OutBack, 0.2, 0.7058022}, {Ease::OutBack, 0.5, 1.0876975}, {Ease::OutBack, 0.8, 1.0464506},
    {Ease::InOutBack, 0.2, -0.0925557}, {Ease::InOutBack, 0.5, 0.5000000}, {Ease::InOutBack, 0.8, 1.0925557},
    {Ease::InBounce, 0.2, 0.0600000}, {Ease::InBounce, 0.5, 0.2343750}, {Ease::InBounce, 0.8, 0.6975000},
    {Ease::OutBounce, 0.2, 0.3025000}, {Ease::OutBounce, 0.5, 0.7656250}, {Ease::OutBounce, 0.8, 0.9400000},
    {Ease::InOutBounce, 0.2, 0.1137500}, {Ease::InOutBounce, 0.5, 0.5000000}, {Ease::InOutBounce, 0.8, 0.8862500},
};

TEST(Ease, MatchesPennersEquationsAtSampleTimes) {
    for (const Sample& s : kSamples) {
        auto name = static_cast<int>(s.ease);
        // The table is rounded to seven decimals and the evaluator works from float input, so 2e-6
        // leaves room for both.
        EXPECT_NEAR(EvaluateEase(s.ease, static_cast<float>(s.t), 1.0f), s.expected, 2e-6)
            << "ease " << name << " at " << s.t;
        // Seconds in, fraction out: the same curve over a longer duration.
        EXPECT_NEAR(EvaluateEase(s.ease, static_cast<float>(s.t * 3.0), 3.0f), s.expected, 2e-6)
            << "ease " << name << " over 3 s at " << s.t;
    }
}

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so the eases must be numbered from 0 without gaps. An ease added
    // after InOutBounce would not be covered until this bound moves.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        auto e = static_cast<Ease>(i);
        // The bare exponential formula misses its ends: InExpo at time 0 is 2^-10, about 0.001,
        // far outside this tolerance. The ends have to come out as 0 and 1 all the same.
        EXPECT_NEAR(EvaluateEase(e, 0.0f, 0.7f), 0.0f, 1e-6f) << i;
        EXPECT_NEAR(EvaluateEase(e, 0.7f, 0.7f), 1.0f, 1e-6f) << i;
        // Time over duration would be 0/0 here, so the zero duration has to be answered before any
        // division.
        EXPECT_EQ(EvaluateEase(e, 0.0f, 0.0f), 1.0f) << "a zero duration is already done: " << i;
    }
}

TEST(Ease, OvershootAmplitudeAndPeriodFollowTheEquations) {
    // Back with a stronger overshoot; elastic with an amplitude and a period in seconds over a 2 s
    // motion; an amplitude below 1 counts as 1 (a quarter-period phase).
    EXPECT_NEAR(EvaluateEase(Ease::OutBack, 0.5f, 1.0f, 3.0f), 1.25, 1e-6);
    // Amplitude 2 gives a phase of 0.5 / 2pi x asin(1/2) = 0.0417 s. Then 2 x 2^-1.5 x sin(2pi x
    // 0.2583 / 0.5) + 1 = 0.926.
    EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.3f, 2.0f, 2.0f, 0.5f), 0.9260872, 1e-6);
    // Amplitude 0.5 is raised to 1, so the phase is 0.8 / 4 = 0.2 s and the result 2^-5.5 x
    // sin(2pi x 0.9 / 0.8) + 1 = 1.015625.
    EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 1.1f, 2.0f, 0.5f, 0.8f), 1.0156250, 1e-6);
    EXPECT_NEAR(EvaluateEase(Ease::InOutElastic, 0.5f, 1.5f, 1.2f, 0.3f), -0.0532998, 1e-6);
    // With nothing passed, the 1.70158 overshoot default also serves as the elastic amplitude, and
    // the period is 0.45 x 1.5 = 0.675 s. An amplitude of 1 would give about 1.003 instead.
    EXPECT_NEAR(EvaluateEase(Ease::InOutElastic, 1.0f, 1.5f), 0.9347056, 1e-6);
    // OutBack's overshoot peaks a tenth above the end; OutBounce touches 1 at each bounce.
    float peak = 0.0f;
    // The true peak lies near t = 0.58, between the ends, so it has to be searched for; steps of
    // 0.001 land close enough for the tolerance below.
    for (int i = 0; i <= 1000; ++i) peak = std::max(peak, EvaluateEase(Ease::OutBack, i / 1000.0f, 1.0f));
    EXPECT_NEAR(peak, 1.1, 2e-3);
    // The curve turns sharply at these times, and a rounded landing time may fall on either side
    // of the turn, hence the wider tolerance.
    for (float landing : {1.0f / 2.75f, 2.0f / 2.75f, 2.5f / 2.75f})
        EXPECT_NEAR(EvaluateEase(Ease::OutBounce, landing, 1.0f), 1.0f, 1e-5f);
}

TEST(Ease, NamesAsAuthoredInContent) {
    EXPECT_EQ(eng::EaseFromName("OutBack"), Ease::OutBack);
    EXPECT_EQ(eng::EaseFromName("Linear"), Ease::Linear);
    EXPECT_EQ(eng::EaseFromName("InOutBounce"), Ease::InOutBounce);
    // Names match by exact case, and an unknown one gives no value rather than falling back to
    // some ease.
    EXPECT_EQ(eng::EaseFromName("outback"), std::nullopt);
    EXPECT_EQ(eng::EaseFromName(""), std::nullopt);
}

TEST(AnimationCurve, HermiteBetweenKeysAndHeldOutside) {
    // A key is time, value, arriving slope, leaving slope. The curve must put the keys in time
    // order itself, or the segment lookups below would pick the wrong pair.
    AnimationCurve curve({{1, 2, 0, 0}, {0, 0, 0, 2}, {3, 4, 4, 0}});  // out of order on purpose
    EXPECT_FLOAT_EQ(curve.Evaluate(-5), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 0);
    // 0..1: leaves with slope 2, arrives flat: h10 * span * 2 + h01 * 2 at s = 0.5.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.125f * 2 + 0.5f * 2);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 2);
    // 1..3 spans 2 s, so the arriving slope 4 weighs twice.
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 0.5f * 2 + 0.5f * 4 - 0.125f * 2 * 4);
    EXPECT_FLOAT_EQ(curve.Evaluate(3), 4);
    EXPECT_FLOAT_EQ(curve.Evaluate(10), 4);
    EXPECT_FLOAT_EQ(curve.endTime(), 3);
}

TEST(AnimationCurve, LinearEaseInOutAndSteps) {
    // Arguments are start time, start value, end time, end value: at 0.5 s a quarter of the way
    // from 1 to 5 is 2.
    AnimationCurve line = AnimationCurve::Linear(0, 1, 2, 5);
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 2);
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 4);
    AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Both ends are flat, which reduces the curve to 3s^2 - 2s^3: 0.1875 - 0.03125 at a quarter.
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.5f);
    const float inf = std::numeric_limits<float>::infinity();
    // An infinite slope marks a step. Put through the Hermite formula it would give infinity or
    // NaN, so such a segment holds its first key's value until the next key's time, when the new
    // value takes over.
    AnimationCurve step({{0, 1, 0, inf}, {1, 3, inf, 0}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1);
    EXPECT_FLOAT_EQ(step.Evaluate(1), 3);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1), 0);
}

}  // namespace
