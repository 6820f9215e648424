#pragma once
// The screen of a money bonus stage: the bags left and the coins collected so far, with a bump and a
// fading echo on every gain and the gain floating up where it was made. When the stage ends the referee
// books the level as won and the panel slides in its payout of three times the total; collecting pays
// at once, counts down on the button and fades back to the menu. The payout is the only way on.
#include <array>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "ui_framework/AUIPanel.h"

namespace eng {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace eng

namespace Zolvar {
class BannerUI;
class Cornbag;
class UIParticles;
namespace UI {
class PushButton;
}
}  // namespace Zolvar

namespace Zolvar::Scene::MainScene::UI {

class MoneyBonusPanel : public Zolvar::UI::AUIPanel {
public:
    ENG_COMPONENT(MoneyBonusPanel)
    using PushButton = Zolvar::UI::PushButton;

    // Scene values.
    eng::Text* m_moneyText = nullptr;
    eng::Text* m_moneyTextFx = nullptr;  // the echo over the total
    UIParticles* m_moneyPS = nullptr;
    eng::RectTransform* m_moneyContainer = nullptr;
    eng::CanvasGroup* m_bagCountCanvasGr = nullptr;
    eng::Text* m_bagCountText = nullptr;
    eng::Image* m_modalImg = nullptr;
    eng::RectTransform* m_topContainer = nullptr;
    eng::RectTransform* m_bottomContainer = nullptr;
    eng::CanvasGroup* m_btnContainerCanvasGr = nullptr;
    PushButton* m_VIPCollectBtn = nullptr;
    UIParticles* m_collectPS = nullptr;  // on the payout button
    BannerUI* m_banner = nullptr;
    eng::Prefab m_scoreFeedbackPrefab;
    eng::Transform* m_scoreFeedbackParent = nullptr;

    float m_totalMoney = 0;
    int32_t m_bagCount = 0;

    static MoneyBonusPanel* Create(eng::Transform& canvas);

    bool CanClick() const;
    void SetCanClick(bool value);

    void UpdateMoneyText(float value, eng::Vector3 position);
    void OnCornbagLanded(Cornbag* bag, bool isPlayer, float delay);
    void OnBonusStageFinished();
    void OnClickVIPCollect();
    // Back does nothing: the payout is the way out of the stage.
    bool OnBackAction() override { return false; }

    // The running echo fade, while one runs.
    bool echoFading() const;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    eng::Routine PayoutCR();
    void OnFadeInFinishedGetBackToMainPanel();
    void SetTotalTexts();

    eng::TweenPtr m_scaleTween, m_fadeTween;
    eng::TweenPtr m_counterPunch;
    std::vector<eng::TweenPtr> m_areaTweens;
    std::vector<eng::Subscription> m_subscriptions;
};

}  // namespace Zolvar::Scene::MainScene::UI
