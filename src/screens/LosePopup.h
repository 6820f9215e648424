#pragma once
// The popup of a lost match: both sides' scores, a retry of the same match for a rewarded video, and,
// after a delay, the way back to the menu.
#include <vector>

#include "screens/MatchResultPopup.h"
#include "ui_framework/RewardedVideoEvent.h"

namespace Zolvar::Scene::MainScene::UI {

class LosePopup : public MatchResultPopup {
public:
    ENG_COMPONENT(LosePopup)

    // Scene values.
    UIParticles* m_collectPS = nullptr;
    PushButton* m_normalCollectBtn = nullptr;  // the consolation, where the popup offers it
    PushButton* m_RV_RetryBtn = nullptr;
    PushButton* m_noThanksBtn = nullptr;
    eng::Text* m_encourageText = nullptr;

    bool m_retry = false;

    static LosePopup* Create(eng::Transform& canvas);

    void Init(const std::vector<int>& playerScores, const std::vector<int>& enemyScores);
    // The line under the scores for a match lost by this many points.
    static const char* Encouragement(int behind);
    void OnClickRVRetry();
    void OnRetryRV(RewardedVideoEvent adEvent);
    void OnClickNoThanks();
    void OnClickCollect();
    void RetryLevel();
    void OnClose() override;

protected:
    void Awake() override;

private:
    eng::Routine DeclineDelayCR();
    eng::Routine NoThanksCR();
    eng::Routine CollectCR();
    void OnFadeInFinishedRetry();
    void OnFadeInFinishedGetBackToMainPanel() { OpenMainPanelAndUncover(); }

    std::vector<eng::Subscription> m_subscriptions;
};

}  // namespace Zolvar::Scene::MainScene::UI
