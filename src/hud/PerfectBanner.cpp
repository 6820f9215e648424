/*
 * Shows the ringer banner as a single animated pop with a burst of sparks. Show has two ways in:
 * an inactive banner is switched on, which starts the sparks through OnEnable and the animator
 * from its only state, while an active one is restarted through ReDO. The clip's final event
 * arrives in ReceiveMessage and switches the object off, so the next call takes the first way
 * again.
 */
#include "hud/PerfectBanner.h"

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "hud/UIParticles.h"
#include "ui_framework/Widgets.h"

namespace Zolvar {

using namespace Zolvar::UI;

namespace {
// Ties the clip's last event to ReceiveMessage; the two must use the same text or the banner never
// closes.
constexpr const char* kFinished = "OnAnimationFinishAE";

// Made once and shared by all banners of this kind. The paths in the clip refer to the nodes
// Content and Glow that Create builds.
std::shared_ptr<const eng::AnimatorController> BannerController() {
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        auto clip = std::make_shared<eng::AnimationClip>("Ringer");
        // The content pops to 1.25 at 0.18 s, settles at 1 by 0.32 s and holds until 1.25 s. It
        // then grows to 1.35 while the alpha track fades the root out, both ending at 1.5 s
        // together with the event.
        clip->AddTrack("Content", eng::AnimatedProperty::Scale)
            .Key(0.0f, eng::Vector3::zero())
            .Key(0.18f, eng::Vector3::one() * 1.25f)
            .Key(0.32f, eng::Vector3::one())
            .Key(1.25f, eng::Vector3::one())
            .Key(1.5f, eng::Vector3::one() * 1.35f);
        clip->AddTrack("", eng::AnimatedProperty::Alpha).Key(0.0f, 1.0f).Key(1.25f, 1.0f).Key(1.5f, 0.0f);
        clip->AddTrack("Content/Glow", eng::AnimatedProperty::Rotation)
            .Key(0.0f, eng::Vector3::zero())
            .Key(1.5f, eng::Vector3(0, 0, -90));
        clip->AddEvent(1.5f, kFinished);
        auto c = std::make_shared<eng::AnimatorController>();
        c->AddParameter("Do", eng::AnimatorParameterType::Trigger);
        c->AddState("Show", clip);
        // ToSelf allows the trigger to restart Show while Show is already playing, which is
        // exactly the case ReDO needs.
        c->AddAnyStateTransition("Show").If("Do").ToSelf();
        return c;
    }();
    return controller;
}
}  // namespace

PerfectBanner* PerfectBanner::Create(eng::Transform& parent) {
    const eng::Engine::ConstructionScope scope(eng::Engine::Current());  // wake once the tree is whole
    eng::RectTransform& root = Node(parent, "PerfectBanner", {0, 260}, {1100, 420});
    // The group also carries the alpha that the clip fades for the whole banner.
    root.gameObject().AddComponent<eng::CanvasGroup>()->blocksRaycasts = false;
    eng::RectTransform& content = Node(root, "Content", {}, {1100, 420});

    auto* banner = root.gameObject().AddComponent<PerfectBanner>();
    eng::Image& glow = Box(content, "Glow", Palette::kYellow.WithAlpha(0.35f), {}, {520, 520}, 260);
    // The core is a child of the glow, so switching this one object hides both.
    banner->m_additiveEffectGO = &glow.gameObject();
    Box(glow.transform(), "Core", Palette::kWhite.WithAlpha(0.45f), {}, {300, 300}, 150);
    Box(content, "RibbonShadow", Palette::kShadow, {0, -14}, {960, 200}, 100);
    Box(content, "Ribbon", Palette::kOrange, {}, {960, 200}, 100);
    Outline(content, "RibbonRim", Palette::kYellow, {}, {960, 200}, 100, 10);
    banner->m_text = &Label(content, "Text", "RINGER +3", 150, Palette::kWhite, {0, 6}, {900, 190});
    banner->m_text->effect = eng::Text::Effect::Outline;
    banner->m_text->effectColor = eng::Color(0.55f, 0.2f, 0.0f, 1);
    banner->m_text->effectDistance = {5, 5};

    banner->m_ps = Node(content, "Sparks").gameObject().AddComponent<UIParticles>();
    banner->m_ps->burstCount = 40;
    banner->m_ps->colors = {Palette::kYellow, Palette::kWhite, Palette::kGold, Palette::kPink};
    banner->m_ps->speedRange = {700, 1500};

    banner->m_animator = root.gameObject().AddComponent<eng::Animator>();
    banner->m_animator->setController(BannerController());
    // Switched off while the construction scope is still open, so building the banner doesn't set
    // off the sparks.
    root.gameObject().SetActive(false);
    return banner;
}

// The glow is kept for a value of exactly 3; other values show the text and ribbon without it.
void PerfectBanner::Show(int value) {
    m_additiveEffectGO->SetActive(value == 3);
    m_text->setText("RINGER +" + std::to_string(value));
    // Switching on an object that is already active would not call OnEnable, so a running banner
    // needs the explicit restart. Each branch plays the sparks once.
    if (gameObject().activeSelf())
        ReDO();
    else
        gameObject().SetActive(true);
}

// Relies on m_ps, which Create has set by the time the object is first enabled.
void PerfectBanner::OnEnable() { m_ps->Play(); }

// Meant for a banner that is already up: it replays the sparks and sends the clip back to its
// start.
void PerfectBanner::ReDO() {
    m_ps->Play();
    m_animator->SetTrigger("Do");
}

// Frees the banner; a ringer after this goes through activation instead of ReDO.
void PerfectBanner::OnAnimationFinishAE() { gameObject().SetActive(false); }

bool PerfectBanner::ReceiveMessage(const std::string& method) {
    if (method != kFinished) return false;
    OnAnimationFinishAE();
    return true;
}

}  // namespace Zolvar
