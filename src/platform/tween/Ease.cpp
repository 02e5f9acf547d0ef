/*
 * Maps linear progress to eased progress with closed formulas, and converts eases to and from
 * their names. evaluate pins both ends, then picks a formula by ease; the bounce and elastic
 * families share the two helpers above it, the in-out forms running a helper on each half of the
 * time. Nothing is stored between calls.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace platform::tween {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas in a row, each touching 1 where it meets the next. As n is d squared, the first
// reaches n / (d * d) = 1 at t = 1 / d. The second is centred on 1.5 / d with its low point at
// 0.75, and is back at 0.25 + 0.75 = 1 at t = 2 / d.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// A decaying sine. The shift s makes amplitude * sin(s * 2 * pi / period) equal 1, so the out
// curve begins at -1 + 1 = 0 and the in curve ends at 1.
float elastic(float t, float amplitude, float period, bool out) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    float s;
    // An amplitude under 1 has no arcsine of its inverse; it becomes 1, whose arcsine of pi / 2
    // gives a quarter period.
    if (amplitude < 1) {
        amplitude = 1;
        s = period / 4;
    } else {
        s = period / (2 * kPi) * std::asin(1 / amplitude);
    }
    if (out) return amplitude * std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / period) + 1;
    t -= 1;
    return -(amplitude * std::pow(2.0f, 10 * t) * std::sin((t - s) * (2 * kPi) / period));
}

// Indexed by the enum's value, so the order must match Ease exactly and a new ease needs its name
// at the same place.
constexpr std::array<std::string_view, 31> kNames{
    "Linear",    "InSine",    "OutSine",    "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",  "InOutCubic", "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",    "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InElastic", "OutElastic", "InOutElastic", "InBack",    "OutBack",    "InOutBack",
    "InBounce",  "OutBounce", "InOutBounce"};
}  // namespace

float evaluate(Ease ease, float t, float s, float period) {
    // The ends are exact whatever the ease: InExpo's formula alone would give 2^-10 at 0, and the
    // Circ roots would turn negative past 1.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -2 * t * t + 4 * t - 1;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: { const float u = t - 1; return u * u * u + 1; }
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 + 4 * (t - 1) * (t - 1) * (t - 1);
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: { const float u = t - 1; return 1 - u * u * u * u; }
        case Ease::InOutQuart: { const float u = t - 1; return t < 0.5f ? 8 * t * t * t * t : 1 - 8 * u * u * u * u; }
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: { const float u = t - 1; return u * u * u * u * u + 1; }
        case Ease::InOutQuint: { const float u = t - 1; return t < 0.5f ? 16 * t * t * t * t * t : 1 + 16 * u * u * u * u * u; }
        case Ease::InExpo: return std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? 0.5f * std::pow(2.0f, 20 * t - 10) : 0.5f * (2 - std::pow(2.0f, -20 * t + 10));
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: { const float u = t - 1; return std::sqrt(1 - u * u); }
        case Ease::InOutCirc:
            return t < 0.5f ? 0.5f * (1 - std::sqrt(1 - 4 * t * t))
                            : 0.5f * (std::sqrt(1 - (2 * t - 2) * (2 * t - 2)) + 1);
        case Ease::InElastic: return elastic(t, s, period > 0 ? period : 0.3f, false);
        case Ease::OutElastic: return elastic(t, s, period > 0 ? period : 0.3f, true);
        case Ease::InOutElastic: {
            const float p = period > 0 ? period : 0.45f;
            return t < 0.5f ? 0.5f * elastic(2 * t, s, p, false) : 0.5f * elastic(2 * t - 1, s, p, true) + 0.5f;
        }
        // Below zero while t < s / (s + 1), about 0.63 for an overshoot of 1.70158.
        case Ease::InBack: return t * t * ((s + 1) * t - s);
        case Ease::OutBack: { const float u = t - 1; return u * u * ((s + 1) * u + s) + 1; }
        case Ease::InOutBack: {
            // Each half is scaled by 0.5, which would halve the overshoot too; the larger k makes
            // up for it, so the default still dips about 0.1.
            const float k = s * 1.525f;
            if (t < 0.5f) {
                const float u = 2 * t;
                return 0.5f * (u * u * ((k + 1) * u - k));
            }
            const float u = 2 * t - 2;
            return 0.5f * (u * u * ((k + 1) * u + k) + 2);
        }
        case Ease::InBounce: return 1 - outBounce(1 - t);
        case Ease::OutBounce: return outBounce(t);
        // At t = 0.75 the second half gives outBounce(0.5) = 0.765625, and so 0.8828125.
        case Ease::InOutBounce: return t < 0.5f ? (1 - outBounce(1 - 2 * t)) * 0.5f : outBounce(2 * t - 1) * 0.5f + 0.5f;
    }
    // Reached only by a value outside the enum, which then runs linearly.
    return t;
}

std::optional<Ease> easeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

std::string_view easeName(Ease ease) {
    const auto i = static_cast<std::size_t>(ease);
    // A negative value wraps to a huge index and also gets the empty name.
    return i < kNames.size() ? kNames[i] : std::string_view{};
}

}  // namespace platform::tween
