/*
 * Builds and runs the screen shown after a lost match, from the scores to the choice between a
 * retry and the menu. Create builds the tree and leaves it hidden, Awake connects the buttons, and
 * Init must run for each loss to fill in the scores and start the wait for the decline button.
 * Retry and decline both end in Close, and OnClose reads m_retry to pick what comes up behind the
 * cover: the same level again or the main panel.
 */
#include "screens/LosePopup.h"

#include "app/ApplicationManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "gameplay/FXManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/Referee.h"
#include "hud/UIParticles.h"
#include "screens/GamePanel.h"
#include "screens/MoneyTopCanvas.h"
#include "ui_framework/AUIManager.h"
#include "ui_framework/MainSceneManager.h"
#include "ui_framework/PushButton.h"
#include "ui_framework/SoundPlayer.h"
#include "ui_framework/Widgets.h"

namespace Zolvar::Scene::MainScene::UI {

using namespace Zolvar::UI;
namespace W = Zolvar::UI;

LosePopup* LosePopup::Create(eng::Transform& canvas) {
    const eng::Engine::ConstructionScope scope(eng::Engine::Current());  // wake once the tree is whole
    eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>("LosePopup", &canvas);
    auto* popup = go->AddComponent<LosePopup>();
    popup->BuildCommon({"YOU LOSE", "DEFEAT", Palette::kRed, "\u2716", Palette::kRed});
    popup->m_encourageText = &Label(*popup->m_card, "Encourage", Encouragement(1), 64, Palette::kInk.WithAlpha(0.75f), {0, -860},
               {1000, 100}, eng::TextAnchor::MiddleCenter, kTop);

    eng::Transform& buttons = popup->m_btnContainerCanvasGr->transform();
    ButtonStyle video{Palette::kOrange, Palette::kOrangeLip, eng::Color::white(), 96, 90};
    popup->m_RV_RetryBtn = &AddPushButton(buttons, "LosePopUp_RV_RetryBtn", "RETRY", kBottom, {0, 330}, {760, 250}, video);
    popup->m_RV_RetryBtn->m_adButton = true;
    popup->m_RV_RetryBtn->m_isBouncing = true;
    popup->m_RV_RetryBtn->m_isShining = true;
    AddVideoMark(*popup->m_RV_RetryBtn, Palette::kOrange);

    ButtonStyle grey{eng::Color(0.62f, 0.66f, 0.75f, 1), eng::Color(0.45f, 0.48f, 0.56f, 1), eng::Color::white(), 64, 50};
    popup->m_noThanksBtn = &AddPushButton(buttons, "LosePopUp_NoThanksBtn", "NO THANKS", kBottom, {0, 100}, {480, 130}, grey);
    popup->m_collectPS = Node(buttons, "CollectBurst").gameObject().AddComponent<UIParticles>();
    popup->m_collectPS->burstCount = 0;
    popup->m_collectPS->emissionRate = 40;
    popup->m_collectPS->colors = {Palette::kGold, Palette::kYellow};
    go->SetActive(false);
    return popup;
}

void LosePopup::Awake() {
    MatchResultPopup::Awake();
    m_subscriptions.push_back(m_RV_RetryBtn->onClick.Add([this] { OnClickRVRetry(); }));
    m_subscriptions.push_back(m_noThanksBtn->onClick.Add([this] { OnClickNoThanks(); }));
}

void LosePopup::Init(const std::vector<int>& playerScores, const std::vector<int>& enemyScores) {
    // The button may still be visible from an earlier loss, so it is hidden on each showing until
    // DeclineDelayCR brings it back.
    m_noThanksBtn->gameObject().SetActive(false);
    W::SoundPlayer::Play("lose");
    UIManager->ShowTopCanvas<MoneyTopCanvas>();
    SetCanClick(true);
    // Counts from the finished levels: with 4 done, the lost one is shown as level 5.
    m_LevelComplete->setText("Level " + std::to_string(int64_t{ApplicationManager::datas().totalLevelDoneCount()} + 1));
    ShowHeader(playerScores, enemyScores);
    m_encourageText->setText(Encouragement(Total(enemyScores) - Total(playerScores)));
    StartCoroutine(DeclineDelayCR());
}

// Init passes the enemy total minus the player's: a 3 to 5 loss gives 2 and the close-match line,
// while 3 or more gives the other.
const char* LosePopup::Encouragement(int behind) {
    return behind <= 2 ? "So close! One more try?" : "Shake it off! One more try?";
}

eng::Routine LosePopup::DeclineDelayCR() {
    co_await eng::WaitForSeconds(1.5f);
    float t = ApplicationManager::config().game.loseItBtnDelay;
    while (t > 0 && gameObject().activeInHierarchy()) {
        t -= eng::Time::deltaTime();
        co_await eng::NextFrame();
    }
    m_noThanksBtn->gameObject().SetActive(true);
}

void LosePopup::OnClickRVRetry() {
    if (!CanClick()) return;
    auto* scene = dynamic_cast<MainSceneManager*>(UIManager->sceneManager());
    // The video can outlast the popup, so the callback holds an ObjectPtr and does nothing once
    // its target is gone. Clicks are locked only if the video was accepted; otherwise the player
    // can press again.
    if (scene && scene->ShowRewardedVideo([self = eng::ObjectPtr<LosePopup>(this)](RewardedVideoEvent e) {
            if (self) self->OnRetryRV(e);
        }, "RV_LosePopUp_Retry"))
        SetCanClick(false);
}

void LosePopup::OnRetryRV(RewardedVideoEvent adEvent) {
    // A failed video gives the clicks back, a rewarded one closes into the retry, and other events
    // change nothing.
    if (adEvent == RewardedVideoEvent::Failed) {
        SetCanClick(true);
    } else if (adEvent == RewardedVideoEvent::Rewarded) {
        m_retry = true;
        Close();
    }
}

void LosePopup::OnClickNoThanks() {
    Referee::Instance()->DeclineRetry();
    StartCoroutine(NoThanksCR());
}

eng::Routine LosePopup::NoThanksCR() {
    co_await eng::WaitForSeconds(0.4f);
    Close();
}

void LosePopup::OnClickCollect() { StartCoroutine(CollectCR()); }

eng::Routine LosePopup::CollectCR() {
    const uint64_t amount = Referee::Instance()->CollectConsolation();
    m_collectPS->Play();
    co_await CountDownAndCloseCR(*m_normalCollectBtn, amount, m_collectPS, true);
}

void LosePopup::RetryLevel() {
    m_retry = true;
    Close();
}

void LosePopup::OnClose() {
    MatchResultPopup::OnClose();
    if (m_retry) {
        // Reset so that a later loss closed with NO THANKS does not reload the level.
        m_retry = false;
        CoverThen(&LosePopup::OnFadeInFinishedRetry);
    } else {
        CoverThen(&LosePopup::OnFadeInFinishedGetBackToMainPanel);
    }
}

// Runs once the cover hides the screen, so the panel swap and the reload happen out of sight
// before FadeOut.
void LosePopup::OnFadeInFinishedRetry() {
    UIManager->HideTopCanvas<MoneyTopCanvas>();
    UIManager->OpenPanel<GamePanel>(true, false)->ShowHUD();
    GameManager::Instance()->ReloadCurrentLevel();
    FXManager::Instance()->FadeOut();
}

}  // namespace Zolvar::Scene::MainScene::UI
