/*
 * Pays for a bag's first drop and pulses the hole's drawn part. Awake stores the resting scale,
 * subscribes to the landing event that bags share and starts the first pulse; OnDestroy ends the
 * subscription, whose handler holds a pointer to this hole. A drop runs from the trigger through
 * CornbagOf to the flag on the bag, then to effect, sound and OnMoneyEarned.
 */
#include "gameplay/CornholeMoney.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "gameplay/Cornbag.h"
#include "ui_framework/SoundPlayer.h"

namespace Zolvar {

namespace {
constexpr float kPulseScale = 1.2f;
}  // namespace

Cornbag* CornbagOf(eng::Collider& other) {
    // A bag whose model brings its own colliders is tagged at its root, the body's object.
    eng::Rigidbody* body = other.attachedRigidbody();
    eng::GameObject& go = body ? body->gameObject() : other.gameObject();
    return go.CompareTag("Cornbag") ? go.GetComponent<Cornbag>() : nullptr;
}

void CornholeMoney::Awake() {
    if (m_tfmToTween) m_baseTFMScale = m_tfmToTween->localScale();
    m_landedSub = Cornbag::OnCornbagLanded.Add(
        [this](Cornbag* bag, bool isPlayer, float delay) { LaunchBounceTFM(bag, isPlayer, delay); });
    StartCoroutine(BounceTFM());
}

void CornholeMoney::OnDestroy() { m_landedSub.Reset(); }

void CornholeMoney::LaunchBounceTFM(Cornbag* /*cornbag*/, bool /*isPlayer*/, float /*delay*/) {
    if (isActiveAndEnabled()) StartCoroutine(BounceTFM());
}

// Waits a second, grows for one and shrinks for one: a base scale of 2 goes to 2.4 and back. The
// targets come from the stored scale, so overlapping pulses cannot enlarge the hole for good.
eng::Routine CornholeMoney::BounceTFM() {
    if (!m_tfmToTween) co_return;
    eng::Transform& t = *m_tfmToTween;
    co_await eng::WaitForSeconds(1.0f);
    m_scaleTween = eng::Tweens::Scale(t, m_baseTFMScale * kPulseScale, 1.0f);
    co_await eng::WaitForSeconds(1.0f);
    t.setLocalScale(m_baseTFMScale * kPulseScale);
    m_scaleTween = eng::Tweens::Scale(t, m_baseTFMScale, 1.0f);
    co_await eng::WaitForSeconds(1.0f);
    t.setLocalScale(m_baseTFMScale);
}

void CornholeMoney::OnTriggerEnter(eng::Collider& other) {
    Cornbag* bag = CornbagOf(other);
    if (!bag || bag->isTriggered) return;
    // Kept on the bag, so its other colliders and other holes find it already paid.
    bag->isTriggered = true;
    if (m_particleSystem) m_particleSystem->Play();
    UI::SoundPlayer::Play("ringer");
    OnMoneyEarned.Raise(m_value, m_collider ? m_collider->bounds().center : transform().position());
}

}  // namespace Zolvar
