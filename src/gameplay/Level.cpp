/*
 * Runs one match as a chain of fades and bag landings. StartGame fills the bag queue, sets up the
 * board and starts the fade-in, then calls NextTurn with no bag to hand out the first one. Each
 * landing of the bag in play comes back through the Cornbag event into NextTurn, which hands out
 * the next bag, or ends the match once the queue is empty. The end waits, fades in and raises the
 * finishing events under the cover. Retry refills the bags and restarts the turns without that
 * opening fade.
 */
#include "gameplay/Level.h"

#include <string>

#include "app/ApplicationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraDirector.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/VirtualCamera.h"
#include "gameplay/BagCamera.h"
#include "gameplay/Board.h"
#include "gameplay/Cornbag.h"
#include "gameplay/FXManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/LevelBags.h"
#include "gameplay/PlayerCornbagScript.h"
#include "services/PublisherServices.h"

namespace Zolvar {

void Level::SetPriority(eng::VirtualCamera* camera, int priority) {
    if (camera) camera->priority = priority;
}

void Level::Awake() {
    if (eng::Camera* main = eng::Camera::main()) m_camBrain = main->GetComponent<eng::CameraDirector>();
    // The event is shared by all bags, so any landing arrives here; AcceptsLanding filters out
    // those that are not the bag in play.
    m_landedSub = Cornbag::OnCornbagLanded.Add(
        [this](Cornbag* bag, bool playerThrowed, float delay) { NextTurn(bag, playerThrowed, delay); });
    if (auto* settings = GetComponentInChildren<eng::RenderSettings>(true)) {
        m_skyBoxMaterial.ApplyTo(*settings);
        settings->fogStartDistance = m_fogRange.x;
        settings->fogEndDistance = m_fogRange.y;
    }
}

// The listener captures a raw this, so it must not outlive the level.
void Level::OnDestroy() { m_landedSub.Reset(); }

void Level::StartGame() {
    GameSettings& game = ApplicationManager::config().game;
    game.isGamePlayState = true;
    SendStartEvent();
    InstantiatePlayerBags(game.throwCount());
    InstantiatePlayerBoard();

    // Registered before FadeIn so the finish cannot be missed. The event is static and may fire
    // after this level is gone, hence the checked ObjectPtr.
    FXManager::onFadeInFinishedAction.AddOnce([self = eng::ObjectPtr<Level>(this)] {
        if (self) self->OnLevelStartFadeInFinished();
    });
    if (m_camBrain) m_camBrain->defaultBlendTime = 0;
    if (FXManager* fx = FXManager::Instance()) fx->FadeIn();

    GameManager* manager = GameManager::Instance();
    eng::Log::Info("!!! nb level : " + std::to_string(manager->nbLevel));

    const int32_t rule = ApplicationManager::config().ads.audioAdLaunchRules;
    const uint64_t rank = ApplicationManager::datas().playerRank();
    // Rank 3 always requests and leaves the counter alone. From rank 4 each start counts: rule 1
    // requests at 2, 4, 6, rule 2 at 3, 6, 9.
    if (rule != 0 && rank >= 3) {
        bool request = rank == 3;
        if (rank > 3) {
            ++manager->audioAdCounter;
            request = (rule == 2 && manager->audioAdCounter % 3 == 0) || (rule == 1 && manager->audioAdCounter % 2 == 0);
        }
        if (request) PublisherServices::Get().PlaySkippableAudioAd("image", 5.0f);
    }
    ++manager->nbLevel;
    NextTurn(nullptr, false, game.timeBetweenThrow() + game.fadeTransitionDuration);
}

void Level::SendStartEvent() {
    PublisherServices::Get().ProgressionEvent(
        ProgressionStatus::Start, std::to_string(ApplicationManager::datas().totalLevelDoneCount()), -1);
}

void Level::OnLevelStartFadeInFinished() {
    SetPriority(m_vCamFade, kHoldPriority);
    if (FXManager* fx = FXManager::Instance()) fx->FadeOut();
    StartCoroutine(DOFadeCameraCR());
}

// The hold must take effect while the blend time is still 0, so the view cuts to the fade camera;
// only then is 1.5 set, ahead of the release, so the move away is smooth.
eng::Routine Level::DOFadeCameraCR() {
    co_await eng::WaitForSeconds(0.1f);
    if (m_camBrain) m_camBrain->defaultBlendTime = 1.5f;
    SetPriority(m_vCamFade, kReleasePriority);
}

void Level::Retry() {
    SendStartEvent();
    InstantiatePlayerBags(ApplicationManager::config().game.throwCount());
    if (bagCamera) bagCamera->ResetCamera();
    if (m_camBrain) m_camBrain->defaultBlendTime = 0;  // a new start, like the first
    SetPriority(m_vCamFade, kHoldPriority);
    StartCoroutine(DOFadeCameraCR());
    // Must precede NextTurn(nullptr): with a bag still in play, the null report would not match
    // and no bag would be handed out.
    m_actualCornbag.reset();
    NextTurn(nullptr, false, ApplicationManager::config().game.timeBetweenThrow());
}

// Accepting a landing also clears the bag in play, so a second report of the same bag is refused
// until another turn sets it.
bool Level::AcceptsLanding(Cornbag* cornBag) {
    if (cornBag != m_actualCornbag.get()) return false;
    if (Cornbag* inPlay = m_actualCornbag.get()) {
        if (!inPlay->gameObject().activeSelf()) inPlay->gameObject().SetActive(true);
        m_actualCornbag.reset();
    }
    return true;
}

// Stopping the routines first means a repeated call restarts the wait instead of running two end
// checks.
void Level::EndMatch() {
    StopAllCoroutines();
    StartCoroutine(CheckWinLoseConditionCR(1.0f));
}

// With 3 bags, the opening null call and the first two landings each hand one out; the third
// landing finds the queue empty and ends the match.
void Level::NextTurn(Cornbag* cornBag, bool /*playerThrowed*/, float /*delay*/) {
    if (!AcceptsLanding(cornBag)) return;
    if (m_playerCornbagQueue.empty()) {
        EndMatch();
        return;
    }
    PlayerCornbagScript* bag = m_playerCornbagQueue.front().get();
    m_playerCornbagQueue.pop_front();
    m_actualCornbag = bag;
    HandOut(bag);
}

void Level::HandOut(Cornbag* bag) {
    if (!bag) return;
    bag->gameObject().SetActive(true);
    if (bagCamera) bagCamera->SetTarget(bag);
    GameManager::Instance()->canInput = true;
}

eng::Routine Level::CheckWinLoseConditionCR(float timeToWait) {
    co_await eng::WaitForSeconds(timeToWait);
    FXManager::onFadeInFinishedAction.AddOnce([self = eng::ObjectPtr<Level>(this)] {
        if (self) self->OnLevelEndFadeInFinished();
    });
    if (FXManager* fx = FXManager::Instance()) fx->FadeIn();
}

void Level::OnLevelEndFadeInFinished() {
    // Raised before FadeOut, so what listeners change happens while the screen is still covered.
    OnMatchFinished.Raise();
    if (FXManager* fx = FXManager::Instance()) fx->FadeOut();
    if (m_camBrain) m_camBrain->defaultBlendTime = kEndBlendSeconds;
    HideHUDAction.Raise();
}

void Level::InstantiatePlayerBags(int bagsCount) {
    const UnlockableContentScriptable* fx =
        GameManager::Instance()->GetCurrentUnlockableContent(UnlockableContentType::FX);
    LevelBags::Refill(m_playerCornbagTemplate, spawnCornbagTFM, bagsCount, fx, m_playerCornbagArray,
                      m_playerCornbagQueue);
}

void Level::InstantiatePlayerBoard() {
    // Removes the previous board first, so repeated calls do not stack boards under the same
    // parent.
    if (m_currentBoard) eng::Destroy(m_currentBoard.get());
    const UnlockableContentScriptable* board =
        GameManager::Instance()->GetCurrentUnlockableContent(UnlockableContentType::BOARD);
    m_currentBoard = eng::Instantiate(board->contentToLoad, m_boardMeshParent);
    if (m_boardMeshParent && m_boardMeshParent->parent())
        Board::ApplyBoardSize(*m_boardMeshParent->parent(), ApplicationManager::config().game.largeBoard());
}

}  // namespace Zolvar
