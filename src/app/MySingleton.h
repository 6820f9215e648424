#pragma once
// The generic single-instance component: the first instance stays; a later one destroys its own scene
// object at once and does nothing else.
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace Zolvar::MySingleton {

template <class T>
class Singleton : public eng::Component {
public:
    static T* Instance() { return s_instance.get(); }

protected:
    // Derived classes that need their own Awake call this first and stop when it answers false.
    bool ClaimInstance() {
        if (s_instance && s_instance.get() != this) {
            setEnabled(false);
            eng::Destroy(&gameObject());
            return false;
        }
        s_instance = static_cast<T*>(this);
        return true;
    }
    bool isInstance() const { return s_instance.get() == this; }

    void Awake() override { ClaimInstance(); }
    void OnDestroy() override {
        if (isInstance()) s_instance.reset();
    }

private:
    static inline eng::ObjectPtr<T> s_instance;
};

}  // namespace Zolvar::MySingleton
