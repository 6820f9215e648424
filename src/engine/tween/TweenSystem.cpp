#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <utility>

#include "engine/core/Time.h"

namespace eng {

TweenSystem::~TweenSystem() {
    // The objects the tweens point at may be gone already: no callbacks now.
    for (auto& t : m_tweens) {
        if (!t->m_parent) t->KillTree(false);
        t->Release();
    }
}

TweenSystem& TweenSystem::Of(Engine& engine) {
    if (auto* system = engine.GetSystem<TweenSystem>()) return *system;
    return engine.AddSystem<TweenSystem>();
}

void TweenSystem::Add(std::shared_ptr<Tween> tween) { m_tweens.push_back(std::move(tween)); }

int TweenSystem::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    int killed = 0;
    // By index: callbacks of the killed tweens may add new ones.
    for (size_t i = 0, n = m_tweens.size(); i < n; ++i) {
        Tween* t = m_tweens[i].get();
        if (!t->Controllable() || t->m_target.get() != target) continue;
        t->Kill(complete);
        ++killed;
    }
    return killed;
}

void TweenSystem::Step(float deltaTime, float unscaledDeltaTime) {
    if (m_stepping) return;
    m_stepping = true;
    // Only the tweens that existed when the step began; a callback may add more or kill any.
    for (size_t i = 0, n = m_tweens.size(); i < n; ++i) {
        Tween* t = m_tweens[i].get();
        if (!t->Controllable()) continue;
        if (t->TargetGone()) {
            t->KillTree(false);
            continue;
        }
        if (t->IsPlaying()) t->Step(t->m_unscaled ? unscaledDeltaTime : deltaTime);
    }
    m_stepping = false;
    Sweep();
}

void TweenSystem::Sweep() {
    std::vector<std::shared_ptr<Tween>> dead;
    size_t kept = 0;
    for (size_t i = 0; i < m_tweens.size(); ++i) {
        std::shared_ptr<Tween>& t = m_tweens[i];
        if (t->Controllable()) {
            if (kept != i) m_tweens[kept] = std::move(t);
            ++kept;
        } else if (t->m_killed) {
            dead.push_back(std::move(t));
        }
    }
    m_tweens.resize(kept);
    // Released outside the list: what their callbacks captured may own other tweens.
    for (auto& t : dead) t->Release();
}

size_t TweenSystem::activeCount() const {
    return static_cast<size_t>(std::count_if(m_tweens.begin(), m_tweens.end(),
                                             [](const std::shared_ptr<Tween>& t) { return t->Controllable(); }));
}

void TweenSystem::AfterUpdate() { Step(Time::deltaTime(), Time::unscaledDeltaTime()); }

}  // namespace eng
