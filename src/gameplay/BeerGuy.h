#pragma once
// A bystander next to the board: never seen in a match, it removes its object when created.
#include "engine/core/Component.h"

namespace eng {
class Animator;
class Collider;
class ParticleSystem;
}  // namespace eng

namespace Zolvar {

class BeerGuy : public eng::Component {
public:
    ENG_COMPONENT(BeerGuy)
    eng::Collider* m_collider = nullptr;
    eng::Animator* m_animator = nullptr;
    eng::ParticleSystem* m_particleSystem = nullptr;

protected:
    void Awake() override;
};

}  // namespace Zolvar
