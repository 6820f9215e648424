#pragma once
// The ringer banner: "RINGER +3" with sparks, shown when a bag drops through the hole. A second
// ringer while it is up restarts it.
#include "engine/core/Component.h"

namespace eng {
class Animator;
class GameObject;
class Text;
}  // namespace eng

namespace Zolvar {

class UIParticles;

class PerfectBanner : public eng::Component {
public:
    ENG_COMPONENT(PerfectBanner)

    // Scene values.
    eng::Text* m_text = nullptr;
    eng::GameObject* m_additiveEffectGO = nullptr;
    eng::Animator* m_animator = nullptr;
    UIParticles* m_ps = nullptr;

    // The banner under parent, hidden.
    static PerfectBanner* Create(eng::Transform& parent);

    void Show(int value);
    void ReDO();
    // The end of the banner's animation.
    void OnAnimationFinishAE();

    bool ReceiveMessage(const std::string& method) override;

protected:
    void OnEnable() override;
};

}  // namespace Zolvar
