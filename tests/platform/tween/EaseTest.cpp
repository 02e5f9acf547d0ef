/*
 * Compares evaluate, which works in float, with formulas computed here in double. A table pairs
 * each tested ease with its formula and overshoot, and one loop walks it over several sample
 * times, then checks both ends apart. The other tests cover which eases react to the overshoot and
 * the conversion between eases and names.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace {

using platform::tween::Ease;
using platform::tween::evaluate;

constexpr double kPi = std::numbers::pi;
// The Back formulas use this value while evaluate gets kDefaultOvershoot, so those rows agree only
// as long as the two are equal.
constexpr double kS = 1.70158;

struct Curve {
    Ease ease;
    std::function<double(double)> closedForm;
    // Rows that give no third value use the default. OutElastic passes 1 because it reads this
    // number as its amplitude.
    float overshoot = platform::tween::kDefaultOvershoot;
};

// Each ease against its textbook formula at sample points, and the ends.
TEST(EaseTest, CurvesMatchTheirClosedFormsAtSamplePoints) {
    const Curve curves[] = {
        {Ease::Linear, [](double t) { return t; }},
        {Ease::InQuad, [](double t) { return t * t; }},
        {Ease::OutQuad, [](double t) { return 1 - (1 - t) * (1 - t); }},
        {Ease::InOutQuad, [](double t) { return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2; }},
        {Ease::InCubic, [](double t) { return t * t * t; }},
        {Ease::OutCubic, [](double t) { return 1 - std::pow(1 - t, 3); }},
        {Ease::InSine, [](double t) { return 1 - std::cos(t * kPi / 2); }},
        {Ease::OutSine, [](double t) { return std::sin(t * kPi / 2); }},
        {Ease::InOutSine, [](double t) { return -(std::cos(kPi * t) - 1) / 2; }},
        {Ease::InExpo, [](double t) { return std::pow(2, 10 * t - 10); }},
        {Ease::OutExpo, [](double t) { return 1 - std::pow(2, -10 * t); }},
        {Ease::InOutExpo,
         [](double t) { return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2; }},
        {Ease::InCirc, [](double t) { return 1 - std::sqrt(1 - t * t); }},
        {Ease::OutCirc, [](double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }},
        {Ease::InBack, [](double t) { return (kS + 1) * t * t * t - kS * t * t; }},
        {Ease::OutBack, [](double t) { return 1 + (kS + 1) * std::pow(t - 1, 3) + kS * std::pow(t - 1, 2); }},
        {Ease::InOutBack,
         [](double t) {
             // The in-out form scales the overshoot by 1.525, and each half is squeezed into half
             // the time and half the height.
             const double c = kS * 1.525;
             return t < 0.5 ? (std::pow(2 * t, 2) * ((c + 1) * 2 * t - c)) / 2
                            : (std::pow(2 * t - 2, 2) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
         }},
        {Ease::OutBounce,
         [](double t) {
             // Four parabolas joined end to end, the later ones lifted so that each touches 1 at
             // its ends. At t = 0.5 the second applies: 7.5625 * (0.5 - 0.5454...)² + 0.75 =
             // 0.765625.
             const double n = 7.5625, d = 2.75;
             if (t < 1 / d) return n * t * t;
             if (t < 2 / d) return n * (t - 1.5 / d) * (t - 1.5 / d) + 0.75;
             if (t < 2.5 / d) return n * (t - 2.25 / d) * (t - 2.25 / d) + 0.9375;
             return n * (t - 2.625 / d) * (t - 2.625 / d) + 0.984375;
         }},
        {Ease::OutElastic,
         [](double t) { return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * (2 * kPi) / 3) + 1; },
         1.0f},  // amplitude 1
    };
    for (const auto& c : curves) {
        // Includes 0.5, where the two halves of the in-out curves meet.
        for (double t : {0.1, 0.25, 0.4, 0.5, 0.6, 0.75, 0.9}) {
            EXPECT_NEAR(evaluate(c.ease, static_cast<float>(t), c.overshoot), c.closedForm(t), 2e-5)
                << platform::tween::easeName(c.ease) << " at " << t;
        }
        // The ends are checked against 0 and 1 and not against the formula: InExpo's gives 2^-10,
        // about 0.001, at t = 0, yet a tween has to start and end exactly on its values.
        EXPECT_FLOAT_EQ(evaluate(c.ease, 0), 0);
        EXPECT_FLOAT_EQ(evaluate(c.ease, 1), 1);
    }
}

TEST(EaseTest, OvershootShapesTheBackEasesOnly) {
    // OutBack's peak grows with the overshoot.
    const float a = evaluate(Ease::OutBack, 0.7f, 1.15f), b = evaluate(Ease::OutBack, 0.7f, 1.85f);
    EXPECT_GT(b, a);
    EXPECT_GT(b, 1.0f);
    const double s = 1.9, t = 0.3;
    // With s = 1.9 and t = 0.3 this is 0.0783 - 0.171 = -0.0927: the curve first backs away below
    // its start.
    EXPECT_NEAR(evaluate(Ease::InBack, static_cast<float>(t), static_cast<float>(s)), (s + 1) * t * t * t - s * t * t, 1e-6);
    // Circ with an overshoot given stays Circ.
    EXPECT_FLOAT_EQ(evaluate(Ease::InCirc, 0.5f, 1.9f), evaluate(Ease::InCirc, 0.5f));
}

TEST(EaseTest, NamesRoundTrip) {
    // Relies on the eases being numbered from 0 without gaps and on InOutBounce being the last.
    // One added after it would not be covered.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto e = static_cast<Ease>(i);
        EXPECT_EQ(platform::tween::easeFromName(platform::tween::easeName(e)), e);
    }
    EXPECT_FALSE(platform::tween::easeFromName("OutWobble"));
    EXPECT_EQ(platform::tween::kDefaultEase, Ease::OutQuad);
}

}  // namespace
