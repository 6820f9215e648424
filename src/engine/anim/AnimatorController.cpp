/*
 * Builds the tables an Animator plays from and looks entries up by name. States are stored by
 * position, and a transition holds the positions of its two states, so states have to be added
 * before the transitions that name them. AddTransition goes through AddAnyStateTransition and then
 * narrows the source.
 */
#include "engine/anim/AnimatorController.h"

#include <stdexcept>

namespace eng {

AnimatorController& AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
    m_parameters.push_back({std::move(name), type, defaultValue});
    return *this;
}

AnimatorController& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                                 float speed) {
    m_states.push_back({std::move(name), std::move(clip), speed});
    return *this;
}

AnimatorTransition& AnimatorController::AddTransition(std::string_view from, std::string_view to) {
    // Looked up before anything is stored, so an unknown source throws with the transition list
    // untouched.
    int source = RequireState(from);
    AnimatorTransition& t = AddAnyStateTransition(to);
    t.from = source;
    return t;
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string_view to) {
    // Growing a deque at its end leaves references to its elements valid, which callers chaining
    // conditions rely on.
    AnimatorTransition& t = m_transitions.emplace_back();
    t.to = RequireState(to);
    return t;
}

int AnimatorController::FindState(std::string_view name) const {
    // With duplicate names the first one added wins.
    for (size_t i = 0; i < m_states.size(); ++i)
        if (m_states[i].name == name) return static_cast<int>(i);
    return -1;
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
    for (const AnimatorParameter& p : m_parameters)
        if (p.name == name) return &p;
    return nullptr;
}

int AnimatorController::RequireState(std::string_view name) const {
    int i = FindState(name);
    if (i < 0) throw std::invalid_argument("Animator state '" + std::string(name) + "' does not exist");
    return i;
}

}  // namespace eng
