/*
 * Plays the states of a controller on the objects at and below its own. Update moves the current
 * playback on, then the incoming one if a fade is running, looks for a transition once no fade is
 * left, and finally writes the pose. Moving a playback sends its events, and a receiver may call
 * Play or Rebind in the middle of that; m_generation changes when they do, which tells the running
 * update to stop. Bindings link a path and property to its target and remember the values to
 * restore or to fade from.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Tintable.h"

namespace eng {

namespace {
// State times are sums of float frame steps; a little slack keeps an event or exit time authored on
// a frame boundary on that frame.
constexpr double kSlack = 1e-5;
// Bits of m_posed, telling which playback has set a binding in the pose being built; a binding can
// carry both.
constexpr uint8_t kFrom = 1, kTo = 2;

const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float: return "Float";
        case AnimatorParameterType::Int: return "Int";
        case AnimatorParameterType::Bool: return "Bool";
        case AnimatorParameterType::Trigger: return "Trigger";
    }
    return "?";
}

AnimValue ToValue(Vector3 v) { return {v.x, v.y, v.z, 0}; }
AnimValue ToValue(Color c) { return {c.r, c.g, c.b, c.a}; }
Vector3 ToVector(const AnimValue& v) { return {v.x, v.y, v.z}; }

AnimValue Blend(const AnimValue& a, const AnimValue& b, float w, AnimatedProperty p) {
    switch (p) {
        // A flag cannot be mixed, so it changes over halfway through the fade.
        case AnimatedProperty::Active: return w >= 0.5f ? b : a;
        case AnimatedProperty::Rotation:
            // The fade goes through orientations, since mixing the angles one by one would take
            // 350 and 10 degrees through 180.
            return ToValue(Quaternion::Slerp(Quaternion::Euler(ToVector(a)), Quaternion::Euler(ToVector(b)), w)
                               .eulerAngles());
        default:
            return {a.x + (b.x - a.x) * w, a.y + (b.y - a.y) * w, a.z + (b.z - a.z) * w, a.w + (b.w - a.w) * w};
    }
}
}  // namespace

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    m_controller = std::move(controller);
    Rebind();
}

// ------------------------------------------------------------------ parameters

const float* Animator::Parameter(std::string_view name, AnimatorParameterType type) const {
    if (m_controller) {
        const auto& params = m_controller->parameters();
        // The index found here also selects the entry in m_values. Name and type must both match,
        // so SetBool on a trigger warns and changes nothing.
        for (size_t i = 0; i < params.size(); ++i)
            if (params[i].name == name && params[i].type == type) return &m_values[i];
    }
    Log::Warning("Animator on " + this->name() + " has no " + TypeName(type) + " parameter '" + std::string(name) +
                 "'");
    return nullptr;
}

float* Animator::Parameter(std::string_view name, AnimatorParameterType type) {
    // The cast only takes back the const that as_const added; the animator itself is not const
    // here.
    return const_cast<float*>(std::as_const(*this).Parameter(name, type));
}

void Animator::SetBool(std::string_view name, bool value) {
    if (float* p = Parameter(name, AnimatorParameterType::Bool)) *p = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
    const float* p = Parameter(name, AnimatorParameterType::Bool);
    return p && *p != 0;
}
void Animator::SetTrigger(std::string_view name) {
    // The trigger stays raised over frames until a transition that tests it begins, ResetTrigger
    // lowers it or Rebind restores the defaults.
    if (float* p = Parameter(name, AnimatorParameterType::Trigger)) *p = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    if (float* p = Parameter(name, AnimatorParameterType::Trigger)) *p = 0;
}
void Animator::SetInteger(std::string_view name, int value) {
    // All parameters are stored as floats, so whole numbers beyond 16,777,216 may be rounded.
    if (float* p = Parameter(name, AnimatorParameterType::Int)) *p = static_cast<float>(value);
}
int Animator::GetInteger(std::string_view name) const {
    const float* p = Parameter(name, AnimatorParameterType::Int);
    return p ? static_cast<int>(*p) : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (float* p = Parameter(name, AnimatorParameterType::Float)) *p = value;
}
float Animator::GetFloat(std::string_view name) const {
    const float* p = Parameter(name, AnimatorParameterType::Float);
    return p ? *p : 0.0f;
}

// ------------------------------------------------------------------ states

const AnimationClip* Animator::ClipOf(const Playback& p) const {
    // Null covers both no state and a state without a clip, and callers handle the two alike.
    if (!m_controller || p.state < 0) return nullptr;
    return m_controller->states()[static_cast<size_t>(p.state)].clip.get();
}

Animator::Playback Animator::Enter(int state, double time) const {
    // An event exactly at the entry time is due too.
    return Playback{state, time, time - 2 * kSlack};
}

double Animator::Normalized(const Playback& p, double time) const {
    const AnimationClip* clip = ClipOf(p);
    float len = clip ? clip->length() : 0.0f;
    // The result is not wrapped: 3 seconds into a clip of 2 gives 1.5. With no length to divide
    // by, the state counts as played through.
    return len > 0 ? time / len : 1.0;
}

float Animator::normalizedTime() const { return static_cast<float>(Normalized(m_current, m_current.time)); }

const std::string& Animator::currentStateName() const {
    // The function returns a reference, so the empty name has to outlive the call.
    static const std::string none;
    if (!m_controller || m_current.state < 0) return none;
    return m_controller->states()[static_cast<size_t>(m_current.state)].name;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    int index = m_controller ? m_controller->FindState(state) : -1;
    if (index < 0) {
        Log::Warning("Animator on " + name() + " has no state '" + std::string(state) + "'");
        return;
    }
    const AnimationClip* clip = m_controller->states()[static_cast<size_t>(index)].clip.get();
    // The start is given as a share of the clip: 0.5 of a 2 second clip enters at 1 second.
    // Without a clip there is nothing to scale.
    m_current = Enter(index, clip ? normalizedTime * clip->length() : 0.0);
    m_inTransition = false;
    // If an event of the running Advance led here, this makes it stop instead of going on with the
    // state just left.
    ++m_generation;
    ApplyPose();
}

void Animator::Rebind() {
    // Undone in reverse because a later binding may have read its default after an earlier one had
    // written, such as Alpha after Color on the same tint. Going backwards, the earliest reading
    // is written last and stands.
    for (auto it = m_bindings.rbegin(); it != m_bindings.rend(); ++it) Write(*it, it->defaultValue);
    m_bindings.clear();
    m_values.clear();
    m_inTransition = false;
    m_current = Playback{};
    // Raised before the early return, so an update in progress also stops when there is no new
    // state to enter.
    ++m_generation;
    if (!m_controller || m_controller->states().empty()) return;
    for (const AnimatorParameter& p : m_controller->parameters()) m_values.push_back(p.defaultValue);
    m_current = Enter(m_controller->defaultState());
    ApplyPose();
}

// ------------------------------------------------------------------ frame

void Animator::Update() {
    if (m_current.state < 0) return;
    double dt = static_cast<double>(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed;
    // False means that an event replaced the playback. Play or Rebind has then set up the new
    // state, and going on would advance it by a step meant for the old one.
    if (!Advance(m_current, dt)) return;
    if (m_inTransition) {
        if (!Advance(m_next, dt)) return;
        // The fade runs at the animator's speed but is not affected by the speed of either state.
        m_fadeTime += dt;
        if (m_fadeTime >= m_fadeDuration) {
            // The copy brings its time and fireFrom along, so the state carries on where the fade
            // left it and does not resend its events.
            m_current = m_next;
            m_inTransition = false;
        }
    }
    // Transitions are not looked for during a fade, so another one cannot interrupt it. On the
    // frame in which a fade ends, the search runs again.
    if (!m_inTransition)
        if (const AnimatorTransition* t = FindTransition()) Begin(*t);
    ApplyPose();
}

bool Animator::Advance(Playback& p, double seconds) {
    const AnimatorState& state = m_controller->states()[static_cast<size_t>(p.state)];
    double lo = p.fireFrom;
    p.time += seconds * state.speed;
    // Both fields are settled before any event is sent: a receiver may replace this playback
    // through Play, and a later write would land in the new one.
    p.fireFrom = p.time;
    const AnimationClip* clip = state.clip.get();
    if (!clip || clip->events().empty()) return true;

    const double hi = p.time;
    const double len = clip->length();
    // Each loop of a looping clip sends its events again.
    long first = 0, last = 0;
    if (clip->loop && len > 0) {
        // The first and last loop the step touches. In a 2 second loop a step from 1.9 to 4.1
        // covers loops 0 to 2; an event at 0.5 is then tried at 0.5, 2.5 and 4.5, and only 2.5 is
        // sent.
        last = static_cast<long>(std::floor((hi + kSlack) / len));
        // Limits one step to the last 1001 loops, so a long step over a very short clip cannot
        // stall the frame.
        first = std::max(static_cast<long>(std::floor((lo + kSlack) / len)), last - 1000);
    }
    const uint64_t generation = m_generation;
    for (long k = first; k <= last; ++k)
        for (const AnimationEvent& e : clip->events()) {
            double at = k * len + e.time - kSlack;
            // The window leaves out its start and includes its end, so an event on the border of
            // two steps is sent once.
            if (at <= lo || at > hi) continue;
            if (!gameObject().SendMessage(e.function))
                Log::Warning("Animation event '" + e.function + "' of " + clip->name + " found no receiver on " +
                             name());
            // The state and clip used here may be gone along with their controller, so nothing of
            // them is touched after this point.
            if (generation != m_generation) return false;
        }
    return true;
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    const auto& params = m_controller->parameters();
    // All conditions must hold, and an empty list does so at once.
    for (const AnimatorCondition& c : t.conditions) {
        auto it = std::find_if(params.begin(), params.end(), [&](const AnimatorParameter& p) { return p.name == c.parameter; });
        // A condition on a name the controller does not have blocks its transition for good.
        if (it == params.end()) return false;
        float v = m_values[static_cast<size_t>(it - params.begin())];
        bool ok = false;
        switch (c.mode) {
            case AnimatorCondition::Mode::If: ok = v != 0; break;
            case AnimatorCondition::Mode::IfNot: ok = v == 0; break;
            case AnimatorCondition::Mode::Greater: ok = v > c.threshold; break;
            case AnimatorCondition::Mode::Less: ok = v < c.threshold; break;
            // Both sides are cut to whole numbers, so 2.9 equals 2; the same goes for NotEqual.
            case AnimatorCondition::Mode::Equals: ok = static_cast<int>(v) == static_cast<int>(c.threshold); break;
            case AnimatorCondition::Mode::NotEqual: ok = static_cast<int>(v) != static_cast<int>(c.threshold); break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimatorTransition& t) const {
    const AnimationClip* clip = ClipOf(m_current);
    double now = Normalized(m_current, m_current.time);
    // The slack is in seconds while exit times are shares of the clip, so it is divided by the
    // length: 0.000005 for a clip of 2 seconds.
    double slack = clip && clip->length() > 0 ? kSlack / clip->length() : 0.0;
    if (clip && clip->loop && t.exitTime < 1) {
        // In a looping state an exit time below one comes round again on every loop.
        double before = Normalized(m_current, m_current.fireFrom);
        return std::floor(now + slack - t.exitTime) > std::floor(before + slack - t.exitTime);
    }
    return now + slack >= t.exitTime;
}

const AnimatorTransition* Animator::FindTransition() const {
    // The controller's order is the priority: the first transition to pass every test is taken,
    // even if later ones would pass too.
    for (const AnimatorTransition& t : m_controller->transitions()) {
        bool fromHere = t.from == m_current.state;
        if (t.from != AnimatorTransition::kAnyState && !fromHere) continue;
        // Otherwise an any-state transition whose conditions stay true would restart its own
        // target again and again.
        if (t.from == AnimatorTransition::kAnyState && t.to == m_current.state && !t.canTransitionToSelf) continue;
        if (t.hasExitTime && !ExitTimeReached(t)) continue;
        if (ConditionsHold(t)) return &t;
    }
    return nullptr;
}

void Animator::Begin(const AnimatorTransition& t) {
    const auto& params = m_controller->parameters();
    // Beginning a transition uses up the triggers it tests. Other triggers stay raised, as do
    // bools, which are left to the caller.
    for (const AnimatorCondition& c : t.conditions)
        for (size_t i = 0; i < params.size(); ++i)
            if (params[i].name == c.parameter && params[i].type == AnimatorParameterType::Trigger) m_values[i] = 0;
    ++m_generation;
    // With no fade the new state replaces the old at once. Update poses it in the same frame, and
    // its events at time 0 go out with the next Update.
    if (t.duration <= 0) {
        m_current = Enter(t.to);
        return;
    }
    m_next = Enter(t.to);
    m_inTransition = true;
    m_fadeTime = 0;
    m_fadeDuration = t.duration;
    if (const AnimationClip* clip = ClipOf(m_next))
        for (const AnimationTrack& track : clip->tracks()) {
            // BindingIndex may add a binding and so move the whole vector, which is why the
            // reference is taken afresh for each track.
            Binding& b = m_bindings[BindingIndex(track)];
            // The outgoing clip may not animate this property, so the fade needs the value it has
            // now; without it the blend would have no starting point and the object would jump.
            b.fadeStart = Read(b);
        }
}

// ------------------------------------------------------------------ pose

size_t Animator::BindingIndex(const AnimationTrack& track) {
    for (size_t i = 0; i < m_bindings.size(); ++i)
        if (m_bindings[i].property == track.property && m_bindings[i].path == track.path) return i;
    // The path is looked up once, when the binding is made. If nothing is found the target stays
    // null, Read and Write pass it over, and it is not tried again until Rebind clears the
    // bindings.
    Binding b{track.path, track.property, track.path.empty() ? &transform() : transform().Find(track.path), {}, {}};
    // Read before this binding's first write, so that Rebind can put back what the object had
    // before.
    b.defaultValue = b.fadeStart = Read(b);
    m_bindings.push_back(std::move(b));
    return m_bindings.size() - 1;
}

void Animator::Gather(const Playback& p, std::vector<AnimValue>& pose, uint8_t bit) {
    const AnimationClip* clip = ClipOf(p);
    if (!clip) return;
    float len = clip->length();
    double t = p.time;
    // A looping clip wraps, so 5 seconds into a clip of 2 samples at 1; any other clip holds its
    // end.
    if (len > 0) t = clip->loop ? std::fmod(t, static_cast<double>(len)) : std::min(t, static_cast<double>(len));
    for (const AnimationTrack& track : clip->tracks()) {
        size_t i = BindingIndex(track);
        if (i >= pose.size()) {  // first time this property is animated
            // BindingIndex has just added a binding. The three arrays grow together because
            // ApplyPose uses one index for all of them, and pose is itself one of the first two.
            m_fromPose.resize(m_bindings.size());
            m_toPose.resize(m_bindings.size());
            m_posed.resize(m_bindings.size(), 0);
        }
        pose[i] = track.Evaluate(static_cast<float>(t));
        m_posed[i] |= bit;
    }
}

void Animator::ApplyPose() {
    // The pose arrays still hold values from earlier frames; only the bits set from here on tell
    // which entries are fresh.
    m_posed.assign(m_bindings.size(), 0);
    m_fromPose.resize(m_bindings.size());
    m_toPose.resize(m_bindings.size());
    Gather(m_current, m_fromPose, kFrom);
    if (m_inTransition) Gather(m_next, m_toPose, kTo);
    // The incoming state's share: 0.2 seconds into a fade of 0.5 gives 0.4. It is not used outside
    // a fade, as no binding then has the kTo bit.
    float w = m_fadeDuration > 0 ? static_cast<float>(std::min(1.0, m_fadeTime / m_fadeDuration)) : 1.0f;
    for (size_t i = 0; i < m_bindings.size(); ++i) {
        const Binding& b = m_bindings[i];
        // Where only the incoming clip animates a property, it blends from the value saved by
        // Begin. One that only the outgoing clip animates is written unblended below, and one with
        // neither bit is left alone and keeps its last value.
        if (m_posed[i] & kTo) Write(b, Blend(m_posed[i] & kFrom ? m_fromPose[i] : b.fadeStart, m_toPose[i], w, b.property));
        else if (m_posed[i] & kFrom) Write(b, m_fromPose[i]);
    }
}

AnimValue Animator::Read(const Binding& b) const {
    Transform* t = b.target.get();
    if (!t) return {};
    switch (b.property) {
        case AnimatedProperty::Position: return ToValue(t->localPosition());
        case AnimatedProperty::Rotation: return ToValue(t->localEulerAngles());
        case AnimatedProperty::Scale: return ToValue(t->localScale());
        case AnimatedProperty::Active: return {t->gameObject().activeSelf() ? 1.0f : 0.0f, 0, 0, 0};
        case AnimatedProperty::Color:
        case AnimatedProperty::Alpha: {
            auto* tint = t->gameObject().GetComponent<Tintable>();
            // An object without a tint reads as opaque white, and Write skips it.
            if (!tint) return {1, 1, 1, 1};
            Color c = tint->GetTint();
            return b.property == AnimatedProperty::Color ? ToValue(c) : AnimValue{c.a, 0, 0, 0};
        }
    }
    return {};
}

void Animator::Write(const Binding& b, const AnimValue& v) const {
    Transform* t = b.target.get();
    if (!t) return;
    switch (b.property) {
        case AnimatedProperty::Position: t->setLocalPosition(ToVector(v)); break;
        case AnimatedProperty::Rotation: t->setLocalEulerAngles(ToVector(v)); break;
        case AnimatedProperty::Scale: t->setLocalScale(ToVector(v)); break;
        case AnimatedProperty::Active: t->gameObject().SetActive(v.x >= 0.5f); break;
        case AnimatedProperty::Color:
        case AnimatedProperty::Alpha:
            // Alpha keeps the tint's present red, green and blue. Bindings are written in the
            // order they were made, so an Alpha bound after a Color on the same object decides the
            // final alpha.
            if (auto* tint = t->gameObject().GetComponent<Tintable>())
                tint->SetTint(b.property == AnimatedProperty::Color ? Color(v.x, v.y, v.z, v.w)
                                                                     : tint->GetTint().WithAlpha(v.x));
            break;
    }
}

}  // namespace eng
