#pragma once
// An authored curve: keys with a time, a value and the slopes on either side, joined by cubic Hermite
// segments. Before the first key and after the last the curve holds the end values.
#include <vector>

namespace eng {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key, value per second
    float outTangent = 0;  // slope leaving the key; an infinite slope on either side holds the value (a step)
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat at both ends: starts and stops gently.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return m_keys; }
    // Time of the last key: the length of the curve when it serves as an ease.
    float endTime() const { return m_keys.empty() ? 0.0f : m_keys.back().time; }

private:
    std::vector<Keyframe> m_keys;
};

}  // namespace eng
