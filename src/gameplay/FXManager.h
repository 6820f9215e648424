#pragma once
// The single owner of the full-screen fades and of the match's particle effects (landing, hole, win,
// money). Its fade callbacks are class-wide: onFadeInFinishedAction runs each listener once.
#include "app/MySingleton.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace eng {
class Image;
class ParticleSystem;
}  // namespace eng

namespace Zolvar {

class UnlockableContentScriptable;

class FXManager : public MySingleton::Singleton<FXManager> {
public:
    ENG_COMPONENT(FXManager)

    // Raised once the fade-in has covered the screen, then emptied: every listener runs once.
    static inline eng::Event<> onFadeInFinishedAction;
    // Raised once the fade-out has uncovered the screen.
    static inline eng::Event<> onFadeOutFinishedAction;

    eng::Transform* m_dustParticles = nullptr;  // its rotation orients the landing effects
    eng::Prefab m_cornholeParticles;            // placed where the template itself says
    eng::Prefab m_winParticles;                 // shown in front of the main camera
    eng::Prefab m_moneyShowerParticles;
    eng::ParticleSystem* m_moneyPS = nullptr;
    eng::Image* m_fadeImg = nullptr;
    eng::Color m_fadeColors[2] = {eng::Color::clear(), eng::Color::black()};  // clear, covered

    // The manager with its fade canvas and effect templates, under parent.
    static eng::GameObject* Create(eng::Transform* parent = nullptr);

    void FadeIn();
    void FadeOut();
    void PlayBagFx(const UnlockableContentScriptable* contentFx, eng::Vector3 position);
    void PlayCornhole(eng::Vector3 position);
    void PlayWinParticles();
    void PlayMoney(bool isRewarded);

    bool fading() const { return m_fadeTween && m_fadeTween->IsPlaying(); }

protected:
    void Awake() override;

private:
    void FadeTo(int colorIndex, eng::TweenCallback done);

    eng::TweenPtr m_fadeTween;
};

}  // namespace Zolvar
