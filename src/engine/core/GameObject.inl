// Template members of GameObject and Component that need both classes complete.
#pragma once

namespace eng {

template <class TTransform>
GameObject* GameObject::CreateWith(std::string name, Transform* parent) {
    static_assert(std::is_base_of_v<Transform, TTransform>);
    GameObject* go = NewInCurrent(std::move(name));
    go->InstallTransform(std::make_unique<TTransform>(), parent);
    return go;
}

namespace detail {
template <class T>
T* FindInChildren(const Transform& t, bool includeInactive) {
    if (!includeInactive && !t.gameObject().activeInHierarchy()) return nullptr;
    if (auto* c = t.gameObject().GetComponent<T>()) return c;
    for (Transform* child : t.children())
        if (auto* c = FindInChildren<T>(*child, includeInactive)) return c;
    return nullptr;
}
template <class T>
void CollectInChildren(const Transform& t, bool includeInactive, std::vector<T*>& out) {
    if (!includeInactive && !t.gameObject().activeInHierarchy()) return;
    for (T* c : t.gameObject().GetComponents<T>()) out.push_back(c);
    for (Transform* child : t.children()) CollectInChildren<T>(*child, includeInactive, out);
}
}  // namespace detail

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    return detail::FindInChildren<T>(*m_transform, includeInactive);
}
template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    detail::CollectInChildren<T>(*m_transform, includeInactive, out);
    return out;
}
template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = m_transform; t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return m_gameObject->GetComponentInParent<T>();
}

}  // namespace eng
