#pragma once
// A scene object: a name, a tag, an active flag, a transform and a list of components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace eng {

class Engine;

namespace detail {
// The component as a T, or nullptr. Whether a class is a T is worked out once per class and kept, as a
// failed dynamic_cast compares type names all the way up the hierarchy, and frames ask often.
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else if constexpr (requires { static_cast<T*>(c); }) {
        thread_local std::vector<std::pair<const std::type_info*, bool>> known;
        const std::type_info* type = &typeid(*c);
        for (const auto& [t, is] : known)
            if (t == type) return is ? static_cast<T*>(c) : nullptr;
        T* t = dynamic_cast<T*>(c);
        known.emplace_back(type, t != nullptr);
        return t;
    } else {
        return dynamic_cast<T*>(c);
    }
}
}  // namespace detail

class GameObject : public Object {
public:
    // Creates an object in the running engine, under parent (or at the root).
    static GameObject* Create(std::string name, Transform* parent = nullptr) {
        return CreateWith<Transform>(std::move(name), parent);
    }
    // The same with a derived transform type (a UI rect transform).
    template <class TTransform>
    static GameObject* CreateWith(std::string name, Transform* parent = nullptr);

    ~GameObject() override;

    const std::string& name() const { return m_name; }
    void setName(std::string n) { m_name = std::move(n); }
    const std::string& tag() const { return m_tag; }
    void setTag(std::string t) { m_tag = std::move(t); }
    bool CompareTag(std::string_view t) const { return m_tag == t; }
    int layer() const { return m_layer; }
    void setLayer(int l) { m_layer = l; }

    Transform& transform() const { return *m_transform; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);
    // Requested by Destroy, freed at the end of the frame.
    bool destroyed() const { return m_destroyRequested; }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<A>(args)...)));
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : m_components)
            if (auto* t = detail::ComponentAs<T>(c.get()); t && !c->m_destroyed) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // Appends them to out, for a caller that keeps one list through many calls.
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : m_components)
            if (auto* t = detail::ComponentAs<T>(c.get()); t && !c->m_destroyed) out.push_back(t);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    // Calls ReceiveMessage(method) on every component; true when one handled it.
    bool SendMessage(const std::string& method);

    // Lookups over every live object of the running engine.
    static GameObject* Find(std::string_view name);  // active objects only
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Engine;
    friend class Component;
    friend class Transform;
    GameObject(Engine& engine, std::string name);
    static GameObject* NewInCurrent(std::string name);

    Component* AttachComponent(std::unique_ptr<Component> c);
    void InstallTransform(std::unique_ptr<Transform> t, Transform* parent);
    void RefreshActiveInHierarchy(bool parentActive);

    Engine& m_engine;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_destroyRequested = false;
    bool m_survivesSceneLoad = false;
    size_t m_registryIndex = 0;
    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
};

}  // namespace eng

#include "engine/core/GameObject.inl"
