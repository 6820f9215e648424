/*
 * Moves UI rectangles frame by frame in unscaled time, so the motions go on while the game's time
 * scale is zero. Each component is armed by a public call that sets a flag; its Update does the
 * work while that flag is set and clears it at the end, leaving the transform at its exact target
 * or rest value.
 */
#include "screens/CurrencyMotion.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace Zolvar::Scene::MainScene::UI {

void PositionSwitcher::SetPos(int index, bool instant) {
    eng::RectTransform* rect = eng::AsRect(transform());
    if (!rect || index < 0 || index >= static_cast<int>(positions.size())) return;
    if (instant) {
        m_moving = false;
        m_index = index;
        rect->setAnchoredPosition(positions[static_cast<size_t>(index)]);
        return;
    }
    // An inactive object ignores the request and keeps its old index, so the same call works once
    // it is active.
    if (index == m_index || !gameObject().activeInHierarchy()) return;
    m_index = index;
    m_moving = true;
}

void PositionSwitcher::Update() {
    if (!m_moving) return;
    eng::RectTransform& rect = *eng::AsRect(transform());
    const eng::Vector2 target = positions[static_cast<size_t>(m_index)];
    // At 60 frames per second the step is 12 / 60 = 0.2 of the remaining way: 100 units shrink to
    // 80, then 64, and pass below 1 after 21 frames.
    const eng::Vector2 now = eng::Vector2::Lerp(rect.anchoredPosition(), target, damping * eng::Time::unscaledDeltaTime());
    if (eng::Vector2::Distance(now, target) < minDistance) {
        rect.setAnchoredPosition(target);
        m_moving = false;
    } else {
        rect.setAnchoredPosition(now);
    }
}

void ScalePulse::StartLoop() {
    m_time = 0;
    m_running = true;
    m_stopping = false;
}

void ScalePulse::Update() {
    if (!m_running) return;
    m_time += eng::Time::unscaledDeltaTime();
    const float length = curve.endTime();
    if (m_time >= length) {
        // An empty curve ends here too, which keeps the division below from dividing by zero.
        if (m_stopping || length <= 0) {
            m_running = false;
            transform().setLocalScale(eng::Vector3::one());
            return;
        }
        // Drops the whole passes and keeps the remainder: 0.80 s on a 0.35 s curve becomes 0.10 s.
        m_time -= length * static_cast<float>(static_cast<int>(m_time / length));
    }
    transform().setLocalScale(eng::Vector3::one() * curve.Evaluate(m_time));
}

void ShakeRectTfm::Shake() {
    if (!gameObject().activeInHierarchy()) return;
    eng::RectTransform& rect = *eng::AsRect(transform());
    // A restart keeps the first rest position; reading x in mid-shake would make the offset
    // permanent.
    if (!m_shaking) m_restX = rect.anchoredPosition().x;
    m_time = 0;
    m_shaking = true;
}

void ShakeRectTfm::Update() {
    if (!m_shaking) return;
    eng::RectTransform& rect = *eng::AsRect(transform());
    m_time += eng::Time::unscaledDeltaTime() * speed;
    const bool done = m_time >= shakeXCurve.endTime();
    const float x = done ? m_restX : m_restX + shakeXCurve.Evaluate(m_time) * force;
    rect.setAnchoredPosition({x, rect.anchoredPosition().y});
    m_shaking = !done;
}

// Puts x back at rest, since the next shake reads its rest position from the rectangle.
void ShakeRectTfm::OnDisable() {
    if (!m_shaking) return;
    m_shaking = false;
    eng::RectTransform& rect = *eng::AsRect(transform());
    rect.setAnchoredPosition({m_restX, rect.anchoredPosition().y});
}

}  // namespace Zolvar::Scene::MainScene::UI
