#pragma once
// On the seasonal screen: shaking the phone (more than 1.5 g) lets it snow and closes the popup.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {
class ParticleSystem;
}

namespace Zolvar {

class ShakeDetector : public eng::Component {
public:
    ENG_COMPONENT(ShakeDetector)
    static constexpr float kShakeThreshold = 1.5f;  // units of gravity
    eng::ParticleSystem* snowParticle = nullptr;
    eng::GameObject* christmasPopup = nullptr;

protected:
    void Update() override;
};

}  // namespace Zolvar
