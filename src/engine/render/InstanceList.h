#pragma once
// The enabled instances of a component type, in the order they were enabled, so the renderer and the
// camera director find what they need without walking the scene. A component adds itself in OnEnable
// and leaves in OnDisable.
#include <algorithm>
#include <vector>

namespace eng {

template <class T>
class InstanceList {
public:
    static const std::vector<T*>& enabledInstances() { return items(); }

protected:
    void AddInstance() {
        auto& v = items();
        T* self = static_cast<T*>(this);
        if (std::find(v.begin(), v.end(), self) == v.end()) v.push_back(self);
    }
    void RemoveInstance() { std::erase(items(), static_cast<T*>(this)); }

private:
    static std::vector<T*>& items() {
        static std::vector<T*> list;
        return list;
    }
};

}  // namespace eng
