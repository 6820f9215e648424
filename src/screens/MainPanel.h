#pragma once
// The menu between matches: the logo, the player's name, rank and flag, the start button and the ways
// to the shop, the stats, the tournament, the settings and the gifts. Every return from a match ends
// in Init, which loads the next level and decides what the menu offers next.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "ui_framework/AUIPanel.h"

namespace eng {
class Canvas;
class CanvasGroup;
class GameObject;
class Image;
class InputField;
class Text;
}  // namespace eng

namespace Zolvar {
class Level;
class PlayerSumupDisplay;
class SearchingCanvas;
class UIParticles;
namespace UI {
class AUIPopup;
class PushButton;
}  // namespace UI
}  // namespace Zolvar

namespace Zolvar::Scene::MainScene::UI {

class DailyRewardCalendar;

class MainPanel : public Zolvar::UI::AMainPanel {
public:
    ENG_COMPONENT(MainPanel)
    using PushButton = Zolvar::UI::PushButton;

    // Scene values.
    eng::Text* m_tapText = nullptr;
    PushButton* m_startBtn = nullptr;
    PushButton* m_shopBtn = nullptr;
    PushButton* m_statsBtn = nullptr;
    PushButton* m_settingsBtn = nullptr;
    PushButton* m_tournamentBtn = nullptr;
    eng::Text* m_tournamentHintText = nullptr;  // what a tap on the locked tournament says
    PushButton* m_giftBtn = nullptr;
    eng::GameObject* m_statsNotificationGO = nullptr;
    eng::GameObject* m_shopNotificationGO = nullptr;
    std::string m_shopPanelName = "ShopV2Panel";  // the registered panel the shop button opens
    eng::GameObject* m_tournamentNotificationGO = nullptr;
    eng::GameObject* m_unlockTournamentFXGO = nullptr;
    UIParticles* m_unlockTournamentPS = nullptr;
    PushButton* m_inputBtn = nullptr;
    eng::GameObject* m_blockClickGO = nullptr;
    eng::Canvas* m_playerCanvas = nullptr;
    PlayerSumupDisplay* m_playerInfoDisplay = nullptr;
    eng::InputField* m_nameInputField = nullptr;
    eng::CanvasGroup* m_logoContainerCanvasGr = nullptr;
    eng::Image* m_logoImg = nullptr;
    eng::Image* m_flagImg = nullptr;
    eng::GameObject* m_socialButtons = nullptr;
    eng::GameObject* m_socialButtonsRewarded = nullptr;
    eng::GameObject* CrosspromoGO = nullptr;
    eng::GameObject* dailyRewardButton = nullptr;
    DailyRewardCalendar* dailyRewardinterface = nullptr;
    UIParticles* snowParticle = nullptr;
    eng::GameObject* christmasManager = nullptr;  // the seasonal event's object
    std::function<void()> checkChristmasPopup;    // its CheckingPopup, wired by the seasonal event

    bool m_enemyFound = false;
    bool m_isInternationalTournament = false;

    // The panel under the UI canvas; the daily reward window lives on its own canvas.
    static MainPanel* Create(eng::Transform& canvas, DailyRewardCalendar* calendar);

    bool CanClick() const;
    void SetCanClick(bool value);

    void Init() override;
    void InitTournament(Level* level, bool isInternational);
    void RefreshNameUI();
    void SetPlayerCanvasVisible(bool visible);
    void OnEnemyFound(SearchingCanvas* canvas);

    bool HasTournamentAvailable() const;
    bool HasGiftAvailableInStats() const;
    bool CanDrawInShop() const;

    void OnClickStartGame();
    void OnClickShop();
    void OnClickEditName();
    void OnClickStats();
    void OnClickGift();
    void OnClickTournamentBtn();
    void OnClickSettings();
    void OnClosePopupUnlock();
    void SetName(const std::string& text);
    void EditName(const std::string& text);
    void SetInputBtn();

    // The screens of the later features, reached by their class name once the scene registers them.
    Zolvar::UI::AUIPanel* RegisteredPanel(const std::string& className) const;
    Zolvar::UI::AUIPopup* RegisteredPopup(const std::string& className) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Routine OfferLoadedLevelCR();
    eng::Routine NationalUnlockCR();
    eng::Routine BonusStartCR();
    // The tournament button reads the rank that opens it, then, once open, the tournament's name.
    void SetTournamentLabel();
    eng::Routine TournamentHintCR();
    void OpenUnlockTournamentPopup(bool isInternational);
    void CheckCrossPromo();
    void OpenRegisteredPanel(const std::string& className);

    eng::TweenPtr m_tapScaleTween, m_logoFadeTween, m_logoScaleTween, m_giftTween, m_unlockPunch;
    std::vector<eng::Subscription> m_subscriptions;
    eng::Subscription m_unlockPopupClosed;
    int m_hintsShown = 0;  // the last hint shown hides itself
};

}  // namespace Zolvar::Scene::MainScene::UI
