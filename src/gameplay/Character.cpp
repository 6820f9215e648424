/*
 * Puts a bag in a character's hand and, as a match ends or restarts, swaps it with the trophy and
 * drives the animator, skipping whichever of these parts is unset.
 */
#include "gameplay/Character.h"

#include "app/ApplicationManager.h"
#include "app/GameAssets.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "gameplay/GameManager.h"

namespace Zolvar {

void Character::Init(bool isPlayer) {
    // Init runs again when the player equips another bag; without this the old one would stay in
    // the hand beside the new.
    if (m_cornBag) eng::Destroy(m_cornBag.get());
    const eng::Prefab& model =
        isPlayer ? GameManager::Instance()->GetCurrentUnlockableContent(UnlockableContentType::BAG)->contentToLoad
                 : ApplicationManager::assets().enemyCornBagMesh;
    m_cornBag = eng::Instantiate(model, m_cornBagParent);
    if (!m_cornBag) return;
    m_cornBag->transform().setLocalPosition(eng::Vector3::zero());
    m_cornBag->transform().setLocalRotation(eng::Quaternion::identity());
}

void Character::LaunchWinAnimation() {
    // Trophy and bag exclude each other: a tournament win hides the bag, any other win keeps it.
    if (m_trophy) m_trophy->SetActive(isInTournament);
    if (m_cornBag) m_cornBag->SetActive(!isInTournament);
    if (m_animator) m_animator->SetTrigger(isInTournament ? "TrophyVictory" : "Win");
}

void Character::LaunchLooseAnimation() {
    if (m_trophy) m_trophy->SetActive(false);
    if (m_cornBag) m_cornBag->SetActive(true);
    if (m_animator) m_animator->SetTrigger("Lose");
}

void Character::ResetAnim() {
    if (m_trophy) m_trophy->SetActive(false);
    if (m_cornBag) m_cornBag->SetActive(true);
    if (m_animator) m_animator->Rebind();
}

}  // namespace Zolvar
