/*
 * Keeps the keys of a track and the events of a clip sorted by time as they are added, and samples
 * a track at a given time. Both the binary search in Evaluate and the use of the last key in
 * length depend on that order, so code that edits the public keys directly must preserve it.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace eng {

namespace {
AnimValue Lerp(const AnimValue& a, const AnimValue& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}
}  // namespace

AnimationTrack& AnimationTrack::Add(float time, AnimValue v) {
    // A key goes after others of the same time. Two keys at one time thus make a jump, and
    // Evaluate returns the later one at that instant.
    auto at = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimKeyframe& k) { return t < k.time; });
    keys.insert(at, AnimKeyframe{time, v});
    return *this;
}

AnimValue AnimationTrack::Evaluate(float time) const {
    if (keys.empty()) return {};
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimKeyframe& k) { return t < k.time; });
    if (next == keys.begin()) return keys.front().value;
    auto prev = next - 1;
    if (next == keys.end() || property == AnimatedProperty::Active) return prev->value;
    // prev is at or before the time and next strictly after it: with keys at 1 and 3, time 1.5
    // gives a weight of 0.25.
    float span = next->time - prev->time;
    return Lerp(prev->value, next->value, span > 0 ? (time - prev->time) / span : 1.0f);
}

AnimationTrack& AnimationClip::AddTrack(std::string path, AnimatedProperty property) {
    // Growing a deque at its end leaves references to its elements valid, which a vector would
    // not.
    AnimationTrack& t = m_tracks.emplace_back();
    t.path = std::move(path);
    t.property = property;
    return t;
}

void AnimationClip::AddEvent(float time, std::string function) {
    auto at = std::upper_bound(m_events.begin(), m_events.end(), time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    m_events.insert(at, AnimationEvent{time, std::move(function)});
}

float AnimationClip::length() const {
    // A set length of zero or less counts as unset.
    if (m_length > 0) return m_length;
    float end = 0;
    for (const AnimationTrack& t : m_tracks)
        if (!t.keys.empty()) end = std::max(end, t.keys.back().time);
    for (const AnimationEvent& e : m_events) end = std::max(end, e.time);
    return end;
}

}  // namespace eng
