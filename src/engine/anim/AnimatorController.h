#pragma once
// The state machine an Animator runs: parameters with defaults, states that play clips, and
// transitions between them on parameter conditions. Shared, read-only once built.
//
//   auto c = std::make_shared<AnimatorController>();
//   c->AddParameter("Win", AnimatorParameterType::Trigger);
//   c->AddState("Idle", idle);                      // the first state is the default one
//   c->AddState("Win", win);
//   c->AddTransition("Idle", "Win").If("Win").Duration(0.2f);
//   c->AddAnyStateTransition("Idle").If("Reset");
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace eng {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0;  // bools and triggers: non-zero is set
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    Mode mode = Mode::If;
    std::string parameter;
    float threshold = 0;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;

    int from = kAnyState;  // state index
    int to = 0;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the source state
    float duration = 0;  // seconds of cross-fade
    bool canTransitionToSelf = false;  // any-state transitions only

    AnimatorTransition& If(std::string p) { return Add(AnimatorCondition::Mode::If, std::move(p), 0); }
    AnimatorTransition& IfNot(std::string p) { return Add(AnimatorCondition::Mode::IfNot, std::move(p), 0); }
    AnimatorTransition& Greater(std::string p, float v) { return Add(AnimatorCondition::Mode::Greater, std::move(p), v); }
    AnimatorTransition& Less(std::string p, float v) { return Add(AnimatorCondition::Mode::Less, std::move(p), v); }
    AnimatorTransition& Equals(std::string p, int v) {
        return Add(AnimatorCondition::Mode::Equals, std::move(p), static_cast<float>(v));
    }
    AnimatorTransition& NotEqual(std::string p, int v) {
        return Add(AnimatorCondition::Mode::NotEqual, std::move(p), static_cast<float>(v));
    }
    AnimatorTransition& ExitTime(float normalizedTime) {
        hasExitTime = true;
        exitTime = normalizedTime;
        return *this;
    }
    AnimatorTransition& Duration(float seconds) {
        duration = seconds;
        return *this;
    }
    AnimatorTransition& ToSelf(bool allowed = true) {
        canTransitionToSelf = allowed;
        return *this;
    }

private:
    AnimatorTransition& Add(AnimatorCondition::Mode m, std::string p, float v) {
        conditions.push_back({m, std::move(p), v});
        return *this;
    }
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be empty: the state holds the pose
    float speed = 1;
};

class AnimatorController {
public:
    AnimatorController& AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0);
    AnimatorController& AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1);
    // Unknown state names are programming errors and throw std::invalid_argument. The returned
    // transition stays valid while more are added.
    AnimatorTransition& AddTransition(std::string_view from, std::string_view to);
    AnimatorTransition& AddAnyStateTransition(std::string_view to);
    void setDefaultState(std::string_view name) { m_defaultState = RequireState(name); }

    int FindState(std::string_view name) const;  // -1 when absent
    const AnimatorParameter* FindParameter(std::string_view name) const;

    const std::vector<AnimatorParameter>& parameters() const { return m_parameters; }
    const std::vector<AnimatorState>& states() const { return m_states; }
    // Any-state transitions are tried before the current state's own, each kind in the order added.
    const std::deque<AnimatorTransition>& transitions() const { return m_transitions; }
    int defaultState() const { return m_defaultState; }

private:
    int RequireState(std::string_view name) const;

    std::vector<AnimatorParameter> m_parameters;
    std::vector<AnimatorState> m_states;
    std::deque<AnimatorTransition> m_transitions;
    int m_defaultState = 0;
};

}  // namespace eng
