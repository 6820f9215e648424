#pragma once
// Plays an AnimatorController on its object: keeps the parameter values, runs the current state's
// clip (and, during a cross-fade, the next one's), writes the animated properties of the objects the
// tracks address and sends the clips' events. Enabling the component starts again from the default
// state with default parameters, so a popup replays its opening animation every time it is shown.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {

class Animator : public Component {
public:
    ENG_COMPONENT(Animator)

    void setController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return m_controller.get(); }

    float speed = 1;            // multiplies every state's speed
    bool unscaledTime = false;  // run on real time, through pauses that zero the time scale

    // Unknown names, or a parameter of another type, log a warning and change nothing.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // A trigger stays set until a transition uses it or it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    // Jumps to a state at once, without cross-fade.
    void Play(std::string_view state, float normalizedTime = 0);
    // Puts every animated property back to the value it had before this animator first wrote it,
    // finds the addressed objects again, resets the parameters and restarts the default state.
    void Rebind();

    const std::string& currentStateName() const;
    bool IsInState(std::string_view state) const { return currentStateName() == state; }
    // Time in the current state over its clip's length; counts loops (2.5: half-way through the third).
    float normalizedTime() const;
    bool IsInTransition() const { return m_inTransition; }

protected:
    void OnEnable() override { Rebind(); }
    void Update() override;

private:
    struct Playback {
        int state = -1;
        double time = 0;      // seconds into the state, loops not wrapped
        double fireFrom = 0;  // events after this time and up to `time` are due
    };
    struct Binding {
        std::string path;
        AnimatedProperty property;
        ObjectPtr<Transform> target;
        AnimValue defaultValue;
        AnimValue fadeStart;  // the value when a cross-fade into a state that animates it began
    };

    float* Parameter(std::string_view name, AnimatorParameterType type);
    const float* Parameter(std::string_view name, AnimatorParameterType type) const;
    const AnimationClip* ClipOf(const Playback& p) const;
    Playback Enter(int state, double time = 0) const;
    double Normalized(const Playback& p, double time) const;
    // False when an event handler changed the state, so the rest of this frame's work is stale.
    bool Advance(Playback& p, double seconds);
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitTimeReached(const AnimatorTransition& t) const;
    const AnimatorTransition* FindTransition() const;
    void Begin(const AnimatorTransition& t);
    void ApplyPose();
    void Gather(const Playback& p, std::vector<AnimValue>& pose, uint8_t bit);
    size_t BindingIndex(const AnimationTrack& track);
    AnimValue Read(const Binding& b) const;
    void Write(const Binding& b, const AnimValue& v) const;

    std::shared_ptr<const AnimatorController> m_controller;
    std::vector<float> m_values;  // parallel to the controller's parameters
    Playback m_current;
    Playback m_next;
    bool m_inTransition = false;
    double m_fadeTime = 0;
    double m_fadeDuration = 0;
    uint64_t m_generation = 0;  // bumped whenever the state changes
    std::vector<Binding> m_bindings;
    std::vector<AnimValue> m_fromPose, m_toPose;  // scratch, parallel to m_bindings
    std::vector<uint8_t> m_posed;
};

}  // namespace eng
