#pragma once
// Behaviour attached to a GameObject. The engine calls the hooks below; a component overrides only
// the ones it needs. Update, LateUpdate and FixedUpdate cost nothing once the engine has seen that a
// component does not override them.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool value);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Routines owned by this component. Starting needs an active, enabled component.
    CoroutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(CoroutineHandle handle);
    void StopAllCoroutines();
    size_t runningCoroutineCount() const { return m_routines.size(); }

    // A type name for logs; overridden by the ENG_COMPONENT macro.
    virtual const char* typeName() const { return "Component"; }

protected:
    // Life hooks, in the order the engine calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions only note that a component does not override them (never call them from an
    // override), so the engine stops calling them.
    virtual void Update() { m_overrides &= ~(1u << kUpdate); }
    virtual void LateUpdate() { m_overrides &= ~(1u << kLateUpdate); }
    virtual void FixedUpdate() { m_overrides &= ~(1u << kFixedUpdate); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

public:
    // Physics callbacks, raised after the step that found them.
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    // The base version only notes that it is not overridden, so that resting pairs skip it.
    virtual void OnTriggerStay(Collider& /*other*/) { m_hearsTriggerStay = false; }
    bool hearsTriggerStay() const { return m_hearsTriggerStay; }
    virtual void OnTriggerExit(Collider& /*other*/) {}
    // Animation events and messages call operations by name; components register them here.
    virtual bool ReceiveMessage(const std::string& /*method*/) { return false; }

private:
    friend class GameObject;
    friend class Engine;
    friend class RoutineScheduler;

    enum Hook : int { kUpdate, kLateUpdate, kFixedUpdate, kHookCount };

    void StopRoutinesOnDisable();

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_onEnableCalled = false;  // OnEnable ran without a matching OnDisable
    bool m_destroyed = false;       // Destroy was requested
    bool m_hearsTriggerStay = true;  // until the base OnTriggerStay runs
    uint8_t m_overrides = 0b111;         // per-frame hooks that may be overridden, one bit per Hook
    int m_hookIndex[kHookCount] = {-1, -1, -1};  // slots in the engine's per-hook lists
    std::vector<RoutineState*> m_routines;
};

}  // namespace eng

#define ENG_COMPONENT(Type) \
    const char* typeName() const override { return #Type; }
