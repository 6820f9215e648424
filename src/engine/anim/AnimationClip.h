#pragma once
// Keyframe animation data: tracks of one property of an object addressed by a path below the
// animator's object, and events that call an operation by name at a clip time. Clips are shared,
// read-only data; an Animator plays them.
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

enum class AnimatedProperty {
    Position,  // local position (a rect transform follows with its anchored position)
    Rotation,  // local Euler angles, degrees
    Scale,     // local scale
    Color,     // the tint of the object's Tintable component
    Alpha,     // only the alpha of that tint
    Active,    // the object's own active flag; never interpolated
};

// A value of any animated property: x, y, z for vectors, r, g, b, a for colours, x alone for
// alpha and the active flag (above one half: active).
using AnimValue = Vector4;

struct AnimKeyframe {
    float time = 0;  // seconds from the start of the clip
    AnimValue value;
};

struct AnimationTrack {
    std::string path;  // '/'-separated child names below the animator's object; empty: the object itself
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<AnimKeyframe> keys;  // in time order

    AnimationTrack& Key(float time, Vector3 v) { return Add(time, {v.x, v.y, v.z, 0}); }
    AnimationTrack& Key(float time, Color c) { return Add(time, {c.r, c.g, c.b, c.a}); }
    AnimationTrack& Key(float time, float v) { return Add(time, {v, 0, 0, 0}); }
    AnimationTrack& Key(float time, bool active) { return Add(time, {active ? 1.0f : 0.0f, 0, 0, 0}); }

    // Linear between keys, held before the first and after the last; the active flag steps.
    AnimValue Evaluate(float time) const;

private:
    AnimationTrack& Add(float time, AnimValue v);
};

struct AnimationEvent {
    float time = 0;        // seconds from the start of the clip
    std::string function;  // sent to the animator's object with GameObject::SendMessage
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name = {}, bool loop = false) : name(std::move(name)), loop(loop) {}

    std::string name;
    bool loop = false;

    // The track stays where it is while more are added, so several can be filled in turn.
    AnimationTrack& AddTrack(std::string path, AnimatedProperty property);
    void AddEvent(float time, std::string function);

    // Seconds; the time of the last key or event unless set.
    float length() const;
    void setLength(float seconds) { m_length = seconds; }

    const std::deque<AnimationTrack>& tracks() const { return m_tracks; }
    const std::vector<AnimationEvent>& events() const { return m_events; }  // in time order

private:
    std::deque<AnimationTrack> m_tracks;
    std::vector<AnimationEvent> m_events;
    float m_length = 0;
};

}  // namespace eng
