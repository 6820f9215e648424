/*
 * Maps elapsed time to eased progress, and names to Ease values. EvaluateEase divides time by
 * duration and picks a formula; the bounce and elastic cases use the helpers above it. Overshoot
 * serves as the pull-back of the Back eases and as the amplitude of the Elastic ones, while period
 * matters to Elastic alone. Results may leave 0..1, and time is not clamped in general, so callers
 * choose how to treat times outside the duration.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <string_view>

#include "engine/core/Math.h"

namespace eng {

namespace {

constexpr float kHalfPi = Mathf::PI * 0.5f;
constexpr float kTwoPi = Mathf::PI * 2.0f;

float OutBounce(float t) {
    constexpr float k = 7.5625f;
    if (t < 1.0f / 2.75f) return k * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}
// The same bounce played backwards and upside down.
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

// Penner's elastic works in seconds: the period is a length of time, not a fraction of the motion.
struct Elastic {
    float amplitude, period, phase;
    Elastic(float a, float p, float duration, float defaultPeriodFraction) {
        period = p != 0.0f ? p : duration * defaultPeriodFraction;
        // asin(1 / a) has no real value for amplitudes below 1, so those are raised to 1, where
        // the phase is a quarter period.
        if (a < 1.0f) {
            amplitude = 1.0f;
            phase = period / 4.0f;
        } else {
            amplitude = a;
            // This phase makes the wave exactly -1 at u = 0 for any amplitude, so the eases join
            // their end or middle value without a jump.
            phase = period / kTwoPi * std::asin(1.0f / a);
        }
    }
    // The decaying wave at u (-1..1) motions from its rest point, where `seconds` is u x duration.
    float Wave(float u, float seconds) const {
        return amplitude * std::pow(2.0f, -10.0f * std::fabs(u)) * std::sin((seconds - phase) * kTwoPi / period);
    }
};

}  // namespace

float EvaluateEase(Ease ease, float time, float duration, float overshoot, float period) {
    // A motion without length counts as finished; this also keeps the division below valid.
    if (duration <= 0.0f) return 1.0f;
    const float t = time / duration;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -0.5f * (std::cos(Mathf::PI * t) - 1.0f);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2.0f);
        case Ease::InOutQuad: {
            // Doubling t gives each half its own 0..1 run: t = 0.25 gives 0.5 * 0.25 = 0.125, and
            // t = 0.75 gives 0.875.
            float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * u * u;
            u -= 1.0f;
            return -0.5f * (u * (u - 2.0f) - 1.0f);
        }
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: {
            float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * u * u * u;
            // Shifts the second half to -1..0, so the power curve ends at rest: t = 0.75 gives u =
            // -0.5 and 0.5 * (-0.125 + 2) = 0.9375.
            u -= 2.0f;
            return 0.5f * (u * u * u + 2.0f);
        }
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: {
            float u = t - 1.0f;
            return 1.0f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * u * u * u * u;
            u -= 2.0f;
            return -0.5f * (u * u * u * u - 2.0f);
        }
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: {
            float u = t - 1.0f;
            return u * u * u * u * u + 1.0f;
        }
        case Ease::InOutQuint: {
            float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * u * u * u * u * u;
            u -= 2.0f;
            return 0.5f * (u * u * u * u * u + 2.0f);
        }
        // The power is still 2^-10, about 0.001, at t = 0, so the start is returned as an exact 0.
        // OutExpo does the same for its end.
        case Ease::InExpo: return time <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo: {
            if (time <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * std::pow(2.0f, 10.0f * (u - 1.0f));
            return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (u - 1.0f)));
        }
        // The root needs t within -1..1; outside that the result is NaN.
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: {
            float u = t - 1.0f;
            return std::sqrt(1.0f - u * u);
        }
        case Ease::InOutCirc: {
            float u = t * 2.0f;
            if (u < 1.0f) return -0.5f * (std::sqrt(1.0f - u * u) - 1.0f);
            u -= 2.0f;
            return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
        }
        case Ease::InElastic: {
            // The decayed wave is small but not zero at its far end, so the elastic eases return
            // exact values at and beyond both ends.
            if (time <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            Elastic e(overshoot, period, duration, 0.3f);
            float u = t - 1.0f;
            return -e.Wave(u, u * duration);
        }
        case Ease::OutElastic: {
            if (time <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            Elastic e(overshoot, period, duration, 0.3f);
            return e.Wave(t, t * duration) + 1.0f;
        }
        case Ease::InOutElastic: {
            if (time <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            // Penner measures this one in half durations but keeps the full duration in the phase.
            Elastic e(overshoot, period, duration, 0.3f * 1.5f);
            float u = t * 2.0f - 1.0f;
            if (u < 0.0f) return -0.5f * e.Wave(u, u * duration);
            return 0.5f * e.Wave(u, u * duration) + 1.0f;
        }
        // Dips below 0 before rising: with overshoot 1, t = 0.25 gives 0.0625 * (0.5 - 1) =
        // -0.03125. An overshoot of 0 leaves a plain cubic.
        case Ease::InBack: return t * t * ((overshoot + 1.0f) * t - overshoot);
        case Ease::OutBack: {
            float u = t - 1.0f;
            return u * u * ((overshoot + 1.0f) * u + overshoot) + 1.0f;
        }
        case Ease::InOutBack: {
            // Each half is scaled by 0.5, which would also shrink the pull-back; the larger k
            // makes up for part of that.
            float k = overshoot * 1.525f;
            float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * (u * u * ((k + 1.0f) * u - k));
            u -= 2.0f;
            return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
        }
        case Ease::InBounce: return InBounce(t);
        case Ease::OutBounce: return OutBounce(t);
        // Both halves give 0.5 at the middle, so they join there.
        case Ease::InOutBounce: return t < 0.5f ? InBounce(t * 2.0f) * 0.5f : OutBounce(t * 2.0f - 1.0f) * 0.5f + 0.5f;
    }
    // Reached only by a value with no case above, which is then treated as linear.
    return t;
}

namespace {
// A name's index is its enum value, so the order here must follow the enum.
constexpr std::array<std::string_view, 31> kEaseNames = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InElastic", "OutElastic", "InOutElastic",
    "InBack", "OutBack", "InOutBack",
    "InBounce", "OutBounce", "InOutBounce",
};
// Catches a missing or extra name, but not two names swapped.
static_assert(kEaseNames.size() == static_cast<size_t>(Ease::InOutBounce) + 1);
}  // namespace

// Matches the whole name, case included; an unknown name gives nullopt.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (size_t i = 0; i < kEaseNames.size(); ++i)
        if (kEaseNames[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

}  // namespace eng
