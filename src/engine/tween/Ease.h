#pragma once
// Easing functions: Robert Penner's equations, with the overshoot and elastic defaults the usual tween
// libraries use, so authored motion looks the same as it did in the original tools.
#include <optional>
#include <string_view>

namespace eng {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

// Overshoot of the Back eases and amplitude of the Elastic ones (below 1 counts as 1 for Elastic).
inline constexpr float kDefaultEaseOvershoot = 1.70158f;

// The eased fraction (0 at the start, 1 at the end, beyond either for Back and Elastic) of a motion
// that has run `time` of its `duration` seconds. `period` is the Elastic oscillation period in seconds;
// 0 picks 0.3 x duration (0.45 x duration for InOutElastic). A duration of 0 or less is already done.
float EvaluateEase(Ease ease, float time, float duration, float overshootOrAmplitude = kDefaultEaseOvershoot,
                   float period = 0.0f);

// Authored content names eases by their enumerator ("OutBack").
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace eng
