#include "gameplay/MoneyBonusLevel.h"

#include "app/ApplicationManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/CameraDirector.h"
#include "gameplay/Cornbag.h"
#include "gameplay/PlayerCornbagScript.h"

namespace Zolvar {

namespace {
// A bonus bag is handed out this much later than a match's: time to watch the coins of the last one.
constexpr float kHandOutStretch = 1.5f;
}  // namespace

// Straight in: the menu has just faded, and the stage is the player's own board.
void MoneyBonusLevel::StartGame() {
    SendStartEvent();
    InstantiatePlayerBags(ApplicationManager::config().game.throwCount());
    OnLevelStartFadeInFinished();
    if (m_camBrain) m_camBrain->defaultBlendTime = 0;
    NextTurn(nullptr, false, ApplicationManager::config().game.timeBetweenThrow());
}

void MoneyBonusLevel::OnLevelStartFadeInFinished() {
    SetPriority(m_vCamFade, kHoldPriority);
    StartCoroutine(DOFadeCameraCR());
}

void MoneyBonusLevel::NextTurn(Cornbag* cornBag, bool /*playerThrowed*/, float delay) {
    if (!AcceptsLanding(cornBag)) return;
    if (m_playerCornbagQueue.empty()) {
        EndMatch();
        return;
    }
    m_actualCornbag = m_playerCornbagQueue.front().get();
    m_playerCornbagQueue.pop_front();
    StartCoroutine(ActivateCornBagCR(delay * kHandOutStretch));
}

eng::Routine MoneyBonusLevel::ActivateCornBagCR(float timeToWaitBeforeStart) {
    co_await eng::WaitForSeconds(timeToWaitBeforeStart);
    HandOut(m_actualCornbag.get());
}

eng::Routine MoneyBonusLevel::CheckWinLoseConditionCR(float timeToWait) {
    co_await eng::WaitForSeconds(timeToWait);
    OnBonusStageFinished.Raise();
}

void MoneyBonusLevel3Holes::StartGame() {
    MoneyBonusLevel::StartGame();
    if (m_currentBoard) eng::Destroy(m_currentBoard.get());
    m_currentBoard.reset();
}

}  // namespace Zolvar
