/*
 * Ties a component to its object and the engine: enabling goes through the engine's activate and
 * deactivate steps, and coroutines go to the scheduler with this component as their owner. Apart
 * from construction and destruction, nearly everything here follows m_gameObject unchecked, so it
 * must be set first.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace eng {

Component::~Component() = default;

Transform& Component::transform() const { return m_gameObject->transform(); }

const std::string& Component::name() const { return m_gameObject->name(); }

bool Component::isActiveAndEnabled() const { return m_enabled && m_gameObject->activeInHierarchy(); }

void Component::setEnabled(bool value) {
    if (m_enabled == value) return;
    m_enabled = value;
    Engine& e = m_gameObject->m_engine;
    // The flag is already changed at this point, because ActivateComponent reads m_enabled to
    // decide whether OnEnable is due.
    if (value) e.ActivateComponent(this);
    else e.DeactivateComponent(this);
}

CoroutineHandle Component::StartCoroutine(Routine routine) {
    if (!isActiveAndEnabled() || m_destroyed) {
        Log::Warning(std::string("Coroutine couldn't be started because ") + typeName() + " on " + name() +
                     " is not active");
        return {};
    }
    return m_gameObject->m_engine.routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(CoroutineHandle handle) {
    if (handle) m_gameObject->m_engine.routines().Stop(*this, handle);
}

void Component::StopAllCoroutines() {
    if (!m_routines.empty()) m_gameObject->m_engine.routines().StopAll(*this);
}

void Component::StopRoutinesOnDisable() { StopAllCoroutines(); }

}  // namespace eng
