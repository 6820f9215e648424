#pragma once
// A money hole of a bonus field: a bag that drops into its trigger pays the hole's value, once, and
// only the first hole it drops into (Cornbag::isTriggered). The hole pulses when it is created and
// after every bag that comes to rest, to catch the eye for the next throw; pulses may overlap.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace eng {
class Collider;
class ParticleSystem;
}  // namespace eng

namespace Zolvar {

class Cornbag;

class CornholeMoney : public eng::Component {
public:
    ENG_COMPONENT(CornholeMoney)

    // A bag dropped into a money hole: (coins, the middle of the hole's trigger).
    static inline eng::Event<float, eng::Vector3> OnMoneyEarned;

    // Scene values.
    eng::ParticleSystem* m_particleSystem = nullptr;
    float m_value = 10;
    eng::Collider* m_collider = nullptr;   // the trigger, on this object
    eng::Transform* m_tfmToTween = nullptr;  // what pulses: drawn parts only, never a collider

    void LaunchBounceTFM(Cornbag* cornbag, bool isPlayer, float delay);
    void OnTriggerEnter(eng::Collider& other) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    eng::Routine BounceTFM();

    eng::Vector3 m_baseTFMScale = eng::Vector3::one();
    eng::TweenPtr m_scaleTween;
    eng::Subscription m_landedSub;
};

// The bag behind a collider that touches a trigger: the "Cornbag" tagged body it belongs to.
Cornbag* CornbagOf(eng::Collider& other);

}  // namespace Zolvar
