/*
 * Attaches components to game objects, keeps their active state in step with their parents, and
 * looks objects up by name or tag. SetActive passes through RefreshActiveInHierarchy, which tells
 * the engine only when the effective state differs; the lookups scan the running engine's object
 * list.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"

namespace eng {

GameObject::GameObject(Engine& engine, std::string name) : m_engine(engine), m_name(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::NewInCurrent(std::string name) { return Engine::Current().NewObject(std::move(name)); }

void GameObject::InstallTransform(std::unique_ptr<Transform> t, Transform* parent) {
    t->m_gameObject = this;
    t->m_overrides = 0;
    t->m_awoken = true;
    m_transform = t.get();
    // The transform goes to the front of the list, and m_transform is a plain pointer to that
    // owned entry.
    m_components.insert(m_components.begin(), std::move(t));
    if (parent) {
        m_transform->m_parent = parent;
        parent->m_children.push_back(m_transform);
        // A new object starts with its own flag on, so its effective state is simply the parent's.
        m_activeInHierarchy = parent->gameObject().activeInHierarchy();
        m_transform->OnParentChanged();
    }
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->m_gameObject = this;
    // Ownership moves into the list before activation, so code run from there can already find the
    // component.
    m_components.push_back(std::move(c));
    m_engine.ActivateComponent(raw);
    return raw;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    Transform* p = m_transform->parent();
    // An object without a parent counts as having an active one.
    RefreshActiveInHierarchy(p ? p->gameObject().activeInHierarchy() : true);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    bool now = parentActive && m_activeSelf;
    if (now == m_activeInHierarchy) return;
    m_activeInHierarchy = now;
    if (now) m_engine.OnHierarchyActivated(this);
    else m_engine.OnHierarchyDeactivated(this);
}

bool GameObject::SendMessage(const std::string& method) {
    bool handled = false;
    // Indexing tolerates a handler that adds components, and |= does not short-circuit, so later
    // components still get the message.
    for (size_t i = 0; i < m_components.size(); ++i) handled |= m_components[i]->ReceiveMessage(method);
    return handled;
}

GameObject* GameObject::Find(std::string_view name) {
    for (GameObject* go : Engine::Current().objects())
        if (go->m_activeInHierarchy && !go->m_destroyRequested && go->m_name == name) return go;
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (GameObject* go : Engine::Current().objects())
        if (go->m_activeInHierarchy && !go->m_destroyRequested && go->m_tag == tag) return go;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* go : Engine::Current().objects())
        if (go->m_activeInHierarchy && !go->m_destroyRequested && go->m_tag == tag) out.push_back(go);
    return out;
}

}  // namespace eng
