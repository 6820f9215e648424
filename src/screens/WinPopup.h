#pragma once
// The popup of a won match: both sides' scores, the progress gauge through each block of five
// levels, and the reward: coins, or the beaten tournament opponent's item. Collecting pays, counts
// the amount down on the button and goes back to the menu.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "screens/MatchResultPopup.h"

namespace eng {
class RawImage;
}

namespace Zolvar {
class UnlockableContentScriptable;
}

namespace Zolvar::Scene::MainScene::UI {

class ItemUnlockPopup;

class WinPopup : public MatchResultPopup {
public:
    ENG_COMPONENT(WinPopup)

    // Scene values.
    eng::RectTransform* m_btnContainer = nullptr;
    UIParticles* m_titlePS = nullptr;
    UIParticles* m_titleTournamentPS = nullptr;
    eng::RectTransform* m_gaugeUnlockParent = nullptr;
    eng::RectTransform* m_gaugeRect = nullptr;  // its width is the progress x 100
    eng::Text* m_gaugeText = nullptr;
    int32_t m_gaugeTextValue = 0;
    UIParticles* m_unlockCompletePS = nullptr;
    eng::RawImage* m_gaugeGradientRawImg = nullptr;
    std::array<eng::GameObject*, 2> m_gaugeTitleTexts{};  // while filling, when complete
    eng::GameObject* m_completeInnerGaugeGO = nullptr;
    ItemUnlockPopup* m_unlockPopUp = nullptr;
    PushButton* m_VIPCollectBtn = nullptr;
    std::array<UIParticles*, 3> m_collectPSs{};
    PushButton* m_nextToItemUnlockBtn = nullptr;
    PushButton* m_VIPTournamentCollectBtn = nullptr;

    float m_targetRatio = 0;
    int32_t m_targetTextValue = 0;
    eng::Color m_gradientColor;
    const UnlockableContentScriptable* m_unlockableContent = nullptr;

    static WinPopup* Create(eng::Transform& canvas);

    void Init(const std::vector<int>& playerScores, const std::vector<int>& enemyScores);
    // Three stars, as many of them filled as the win earned: one for a tie, two for a lead of up to
    // four points, three beyond.
    static std::string Stars(int lead);

    eng::Text* m_stageUnlockText = nullptr;
    void AnimateGaugeAE();
    void ShowCollectBtns(float delay);
    void OnClose() override;

    void OnClickVIPCollect();
    void OnClickVIPTournamentCollect();
    void OnClickTournamentNextBtn();

protected:
    void Awake() override;
    void OnOpened() override { AnimateGaugeAE(); }

private:
    // The gauge shows on every level but the fifth of a block, and never after a tournament match.
    bool ShowsGauge() const;
    eng::Routine GaugeCR();
    eng::Routine CollectCoroutine(PushButton* btn, UIParticles* ps);
    void OnFadeInFinishedGetBackToMainPanel();

    std::vector<eng::Subscription> m_subscriptions;
    std::vector<eng::TweenPtr> m_tweens;
};

}  // namespace Zolvar::Scene::MainScene::UI
