/*
 * Evaluates a colour ramp by finding the first key at or after the time and blending from the key
 * before it, which needs the keys sorted.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

namespace eng {

Gradient::Gradient(std::vector<GradientKey> keys) : m_keys(std::move(keys)) {
    std::stable_sort(m_keys.begin(), m_keys.end(), [](const GradientKey& a, const GradientKey& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float t) const {
    if (m_keys.empty()) return Color::white();
    if (t <= m_keys.front().time) return m_keys.front().color;
    for (size_t i = 1; i < m_keys.size(); ++i)
        if (t <= m_keys[i].time) {
            const GradientKey &a = m_keys[i - 1], &b = m_keys[i];
            float span = b.time - a.time;
            // Keys at 0.2 and 0.6 give t = 0.3 a weight of 0.25.
            return Color::Lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1.0f);
        }
    return m_keys.back().color;
}

}  // namespace eng
