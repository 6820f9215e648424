/*
 * Small components that move or colour things by themselves. Most recompute their state each frame
 * from a target or the clock, while AutoMoveObject hands its motion to a tween when enabled.
 */
#include "gameplay/SceneryMotion.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace Zolvar {

void LookAt::Start() {
    // Looked up once, so a main camera that appears later is not picked up.
    if (eng::Camera* main = eng::Camera::main()) m_target = &main->transform();
}

void LookAt::Update() {
    if (eng::Transform* target = m_target.get()) transform().LookAt(*target);
}

void AutoMoveObject::OnEnable() {
    // OnDisable only pauses the tween, so the old one must go before a new one starts over from
    // the first position.
    if (m_tween) m_tween->Kill();
    eng::Transform& target = m_target ? *m_target : transform();
    target.setLocalPosition(m_localPoses[0]);
    m_tween = eng::Tweens::LocalMove(target, m_localPoses[1], m_duration);
    m_tween->SetDelay(m_delay).SetEase(m_ease).SetLoops(-1, eng::LoopType::Restart);
}

void AutoMoveObject::OnDisable() {
    if (m_tween) m_tween->Pause();
}

void AutoAnimateColor::Update() {
    if (!img) return;
    // The clamp keeps a curve that overshoots 0..1 between the two colours.
    const float t = eng::Mathf::Clamp01(curve.Evaluate(eng::Time::time() * speed));
    img->setColor(colors[0] + (colors[1] - colors[0]) * t);
}

void RawImgScroll::Awake() {
    if (!image) image = GetComponent<eng::RawImage>();
}

void RawImgScroll::Update() {
    if (!image) return;
    const float t = eng::Time::unscaledTime();
    image->uvRect = {t * scroolSpeedX, t * scroolSpeedY, image->uvRect.width, image->uvRect.height};
}

}  // namespace Zolvar
