#include "gameplay/CollectibleMoney.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/CornholeMoney.h"
#include "ui_framework/SoundPlayer.h"

namespace Zolvar {

void CollectibleMoney::Awake() {
    // Coins of a row face every way, so that they do not turn in step.
    if (m_mesh) m_mesh->setLocalRotation(eng::Quaternion::Euler(0, eng::Random::looks().Range(0.0f, 360.0f), 0));
}

bool CollectibleMoney::taken() const { return !m_collider || !m_collider->enabled(); }

void CollectibleMoney::OnTriggerEnter(eng::Collider& other) {
    // Two bags in the trigger in one physics step are both reported: the first takes it.
    if (taken() || !CornbagOf(other)) return;
    Collect();
}

void CollectibleMoney::Collect() {
    m_collider->setEnabled(false);
    if (m_animator) m_animator->SetTrigger("Collect");
    if (m_particleSystem) m_particleSystem->Play();
    UI::SoundPlayer::Play("pickup");
    OnMoneyEarned.Raise(m_value, transform().position());
}

void CollectibleMoneyBig::Collect() {
    if (m_shinePS) m_shinePS->Stop();
    CollectibleMoney::Collect();
}

}  // namespace Zolvar
