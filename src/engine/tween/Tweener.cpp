/*
 * Builds a punch as a table of segments, each with an end time and an offset from the start value.
 * The constructor fills both lists once, and ValueAt finds the segment for a position and eases
 * across it.
 */
#include "engine/tween/Tweener.h"

#include <algorithm>

namespace eng {

PunchTweener::PunchTweener(Getter getter, Setter setter, Vector3 punch, float duration, int vibrato, float elasticity)
    : Tweener<Vector3>(std::move(getter), std::move(setter), duration) {
    // Four segments over 1 s end at 0.1, 0.3, 0.6 and 1.
    const int segments = std::max(2, static_cast<int>(static_cast<float>(vibrato) * m_duration));
    // Lengths grow as 1, 2, 3... and are scaled to fill the duration.
    const float unit = m_duration / (static_cast<float>(segments) * static_cast<float>(segments + 1) * 0.5f);
    // With a punch of length 8, four segments and elasticity 0.5, the offsets have lengths 8, 3
    // (backwards), 4 and 0.
    float strength = punch.magnitude();
    const float decay = strength / static_cast<float>(segments);
    float end = 0.0f;
    for (int i = 0; i < segments; ++i) {
        end += unit * static_cast<float>(i + 1);
        m_ends.push_back(end);
        if (i == segments - 1) {
            m_offsets.push_back(Vector3::zero());
        } else if (i == 0) {
            m_offsets.push_back(punch);
        } else if (i % 2 != 0) {
            m_offsets.push_back(-Vector3::ClampMagnitude(punch, strength * elasticity));
        } else {
            m_offsets.push_back(Vector3::ClampMagnitude(punch, strength));
        }
        strength -= decay;
    }
    m_ends.back() = m_duration;  // no rounding gap at the end
}

// Increments can be ignored because each loop ends back at the start value.
Vector3 PunchTweener::ValueAt(float position, int /*increments*/) const {
    size_t i = 0;
    while (i + 1 < m_ends.size() && position >= m_ends[i]) ++i;
    const float begin = i == 0 ? 0.0f : m_ends[i - 1];
    const Vector3 from = i == 0 ? Vector3::zero() : m_offsets[i - 1];
    const float e = Eased(position - begin, m_ends[i] - begin);
    return m_start + Vector3::LerpUnclamped(from, m_offsets[i], e);
}

}  // namespace eng
