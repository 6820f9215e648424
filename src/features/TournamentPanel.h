#pragma once
// The tournament: the map of the mode shown (the national federations or the world's nations), how
// many of its opponents are beaten, the opponent drawn for the next match and its prize. It draws the
// opponent (a roulette on the national map, at once on the world map), offers another draw or the end
// of the wait for a rewarded video, starts the match, and opens the international mode at its rank.
#include <array>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "ui_framework/AUIPanel.h"
#include "ui_framework/RewardedVideoEvent.h"

namespace eng {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace eng

namespace Zolvar {
class UIParticles;
}

namespace Zolvar::Scene::MainScene::UI {

class FederationTerritory;

class TournamentPanel : public Zolvar::UI::AUIPanel {
public:
    ENG_COMPONENT(TournamentPanel)
    using PushButton = Zolvar::UI::PushButton;

    // Scene values.
    eng::GameObject* m_blockClickGO = nullptr;
    eng::RectTransform* m_topContainer = nullptr;
    eng::RectTransform* m_bottomContainer = nullptr;
    eng::Text* m_cupCounterTxt = nullptr;
    eng::Image* m_cupCounterImage = nullptr;
    eng::Image* m_cupCounterIcon = nullptr;
    std::array<eng::Color, 2> m_cupIconColors{};  // [0] national, [1] international
    eng::CanvasGroup* m_opponentFedCanvasGr = nullptr;
    eng::RectTransform* m_opponentFedRect = nullptr;
    eng::Image* m_opponentFedImage = nullptr;
    eng::Text* m_opponentFedName = nullptr;
    eng::CanvasGroup* m_rewardCanvasGr = nullptr;
    eng::RectTransform* m_rewardRect = nullptr;
    eng::Image* m_rewardImg = nullptr;
    eng::GameObject* m_rewardMoneyContainer = nullptr;
    std::array<eng::GameObject*, 2> m_mapContainers{};  // [0] national, [1] world
    eng::RectTransform* m_worldMapRect = nullptr;
    PushButton* m_homeBtn = nullptr;
    PushButton* m_RV_skipCooldownBtn = nullptr;
    PushButton* m_playBtn = nullptr;
    PushButton* m_RV_ChangeFederationBtn = nullptr;
    PushButton* m_usTabBtn = nullptr;
    PushButton* m_worldTabBtn = nullptr;
    eng::GameObject* m_lockWorldTournamentBlackVeilGO = nullptr;
    eng::Text* m_lockWorldTournamentBlackVeilText = nullptr;
    eng::GameObject* m_unlockTournamentFXGO = nullptr;
    UIParticles* m_unlockTournamentPS = nullptr;
    eng::GameObject* m_usNotification = nullptr;
    eng::GameObject* m_worldNotification = nullptr;
    std::vector<FederationTerritory*> m_territories;  // by index of federationInfos
    std::vector<FederationTerritory*> m_states;       // by index of nationInfos
    float m_rndDuration = 2.5f;                        // seconds of the national roulette
    eng::AnimationCurve m_tickSelectorFrqCurve;        // seconds between ticks, by seconds of roulette

    bool m_isCoolDownUSAFinished = false;
    bool m_isCoolDownInternationalFinished = false;
    bool m_isInternational = false;

    static TournamentPanel* Create(eng::Transform& canvas);

    bool CanClick() const;
    void SetCanClick(bool value);

    void UpdateAllPage();
    void UpdateTopInfos();
    void UpdateMenuState();
    void UpdateTabBtns();
    bool HasOpponentSelected() const;
    bool IsCoolDownFinished() const;
    void ShowOpponentChosenFederationInfo();
    void HideOpponentInfos();
    void OnClickRouletteBtn();
    void SelectRandomNational();
    void DoSkipCoolDown();
    void DoRerollSelectedOpponent();

    void OnClickHomeBtn();
    void OnClickSkipCoolDownRV();
    void OnClickRerollSelectedOpponentRV();
    void OnClickPlayAgainstSelectedOpponent();
    void OnClickUSWorldTab();
    // Back goes home as the home button does, and like it waits while clicks are blocked.
    bool OnBackAction() override;

    // The counter of beaten opponents: "03/15", a leading 0 for 1 to 9.
    static std::string CupCounterText(size_t beaten, size_t total);
    // The draw's candidates: every index once, and once more when it is not beaten.
    static std::vector<int> RerollCandidates(size_t count, const std::vector<int32_t>& defeated);
    // A uniform pick among the candidates, drawn again while it is `current`; the candidates hold
    // another value.
    static int DrawOtherThan(const std::vector<int>& candidates, int current);
    // A waiting time's remaining seconds as 07:59:03 (the hours wrap at 24).
    static std::string CountdownText(int32_t seconds);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    eng::Routine SetTerritoriesStatusCR();
    eng::Routine RandomTerritorySelectCR();
    eng::Routine UnlockTournamentCR();

    const std::vector<FederationTerritory*>& Territories() const { return m_isInternational ? m_states : m_territories; }
    FederationTerritory* DrawnTerritory() const;
    int32_t DrawnIndex() const;
    void SetDrawnIndex(int32_t index);
    void RequestVideo(const char* location, void (TournamentPanel::*grant)());
    void CountDown(uint32_t end, bool& finished);

    eng::TweenPtr m_fedAlphaTween, m_fedMoveTween, m_rewardFadeTween, m_rewardMoveTween, m_fedPunch, m_tabPunch;
    std::vector<eng::Subscription> m_subscriptions;
};

}  // namespace Zolvar::Scene::MainScene::UI
