#pragma once
// A coin pickup over a bonus field: the first bag that touches it takes it (its trigger goes off, so
// a second bag pays nothing), it plays "Collect" and bursts. The big coin shines until it is taken.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace eng {
class Animator;
class Collider;
class ParticleSystem;
}  // namespace eng

namespace Zolvar {

class CollectibleMoney : public eng::Component {
public:
    ENG_COMPONENT(CollectibleMoney)

    // A bag took a pickup: (coins, the pickup's position).
    static inline eng::Event<float, eng::Vector3> OnMoneyEarned;

    // Scene values.
    eng::Transform* m_mesh = nullptr;
    eng::Collider* m_collider = nullptr;  // the trigger, on this object
    eng::Animator* m_animator = nullptr;
    eng::ParticleSystem* m_particleSystem = nullptr;
    float m_value = 1;

    void OnTriggerEnter(eng::Collider& other) override;
    bool taken() const;

protected:
    void Awake() override;
    virtual void Collect();
};

class CollectibleMoneyBig : public CollectibleMoney {
public:
    ENG_COMPONENT(CollectibleMoneyBig)

    eng::ParticleSystem* m_shinePS = nullptr;

protected:
    void Collect() override;
};

}  // namespace Zolvar
