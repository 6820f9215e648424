/*
 * Drives one map territory's look: selection is a held animator state, while a status change or a
 * roulette step fires a one-shot trigger.
 */
#include "features/FederationTerritory.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui_framework/SoundPlayer.h"

namespace Zolvar::Scene::MainScene::UI {

eng::Vector2 FederationTerritory::AnchoredPos() const { return m_rect->anchoredPosition(); }

void FederationTerritory::SelectTerritory(bool isSelected) { m_animator->SetBool("selected", isSelected); }

void FederationTerritory::SetStatus(bool alreadyDone) {
    // Both marks follow the same bool, so exactly one is active after a call.
    m_flagGO->SetActive(!alreadyDone);
    m_tickGO->SetActive(alreadyDone);
    m_animator->SetTrigger("Set");
}

void FederationTerritory::TickFromRandom() {
    m_animator->SetTrigger("Tick");
    Zolvar::UI::SoundPlayer::Play("tick");
}

}  // namespace Zolvar::Scene::MainScene::UI
