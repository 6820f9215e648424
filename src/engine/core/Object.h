#pragma once
// Base of everything that lives in a scene, and the weak pointer that notices when it is gone.
#include <cstdint>
#include <memory>
#include <string>

namespace eng {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t instanceId() const { return m_instanceId; }
    // Shared with every ObjectPtr to this object; expires when the object is freed.
    const std::shared_ptr<void>& lifeToken() const { return m_life; }

private:
    uint64_t m_instanceId;
    std::shared_ptr<void> m_life;
};

// A weak reference to a scene object or component: becomes null once the object is freed, so code
// may keep pointers across frames without keeping anything alive.
template <class T>
class ObjectPtr {
public:
    ObjectPtr() = default;
    ObjectPtr(std::nullptr_t) {}
    ObjectPtr(T* p) : m_ptr(p) {  // NOLINT: converts like a raw pointer
        if (p) m_life = static_cast<const Object*>(p)->lifeToken();
    }
    template <class U>
    ObjectPtr(const ObjectPtr<U>& o) : ObjectPtr(o.get()) {}  // NOLINT

    T* get() const { return m_life.expired() ? nullptr : m_ptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ObjectPtr& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { *this = ObjectPtr(); }

private:
    T* m_ptr = nullptr;
    std::weak_ptr<void> m_life;
};

}  // namespace eng
