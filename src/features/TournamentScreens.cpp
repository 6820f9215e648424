#include "features/TournamentScreens.h"

#include <algorithm>

#include "app/ApplicationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "features/SelectFlagPopup.h"
#include "features/TerritorySelector.h"
#include "features/TournamentPanel.h"
#include "features/UnlockTournamentPopup.h"
#include "screens/AutoPlayer.h"
#include "ui_framework/MainSceneUIManager.h"
#include "ui_framework/PushButton.h"

namespace Zolvar::Scene::MainScene::UI {

namespace {
using Zolvar::UI::PushButton;

// The bot plays the drawn opponent when it means to play on, after another draw while that one is beaten and others are not;
// it takes the other mode when that one is ready, skips a wait with a video when the wait ends in an
// even hour and otherwise goes home. While the roulette runs it waits for Play.
PushButton* TournamentPlay(TournamentPanel& panel) {
    if (!panel.CanClick()) return panel.m_playBtn;
    if (!AutoPlayer::WantsAnotherMatch()) return panel.m_homeBtn;
    if (panel.HasOpponentSelected()) {
        GameDatas& d = ApplicationManager::datas();
        const bool world = panel.m_isInternational;
        const std::vector<int32_t>& beaten = world ? d.nationsDefeated() : d.federationDefeated();
        const int32_t drawn = world ? d.lastRndOpponentNationIndex() : d.lastRndOpponentFederationIndex();
        const size_t count = (world ? panel.m_states : panel.m_territories).size();
        const bool drawnBeaten = std::find(beaten.begin(), beaten.end(), drawn) != beaten.end();
        const bool reroll = drawnBeaten && beaten.size() < count && AutoPlayer::Pressable(panel.m_RV_ChangeFederationBtn);
        return reroll ? panel.m_RV_ChangeFederationBtn : panel.m_playBtn;
    }
    for (auto [badge, tab] : {std::pair{panel.m_usNotification, panel.m_usTabBtn},
                              std::pair{panel.m_worldNotification, panel.m_worldTabBtn}})
        if (badge->activeSelf()) return tab;
    if (panel.m_RV_skipCooldownBtn->gameObject().activeSelf()) {
        const GameDatas& d = ApplicationManager::datas();
        const uint32_t end = panel.m_isInternational ? d.tournamentInternationalCooldownRemainingTime()
                                                     : d.tournamentUSACooldownRemainingTime();
        return end / 3600 % 2 == 0 ? panel.m_RV_skipCooldownBtn : panel.m_homeBtn;
    }
    return panel.m_playBtn;
}

// A flag of the bot's own, different from seed to seed, then OK.
PushButton* SelectFlagPlay(SelectFlagPopup& popup) {
    if (popup.m_confirmBtn->gameObject().activeSelf()) return popup.m_confirmBtn;
    if (popup.m_btns.empty()) return nullptr;
    return popup.m_btns[eng::Random::seed() % popup.m_btns.size()]->m_pushButton;
}
}  // namespace

void BuildTournamentScreens(MainSceneManager& /*scene*/, MainSceneUIManager& ui, eng::Transform& canvas) {
    ui.m_panels.push_back(TournamentPanel::Create(canvas));
    ui.m_popups.push_back(SelectFlagPopup::Create(canvas));
    ui.m_popups.push_back(UnlockTournamentPopup::Create(canvas));
    AutoPlayer::SetPanelPlay(typeid(TournamentPanel), [](Zolvar::UI::AUIPanel& shown) {
        return TournamentPlay(static_cast<TournamentPanel&>(shown));
    });
    AutoPlayer::SetPopupPlay(typeid(SelectFlagPopup), [](Zolvar::UI::AUIPopup& shown) {
        return SelectFlagPlay(static_cast<SelectFlagPopup&>(shown));
    });
    AutoPlayer::SetPopupPlay(typeid(UnlockTournamentPopup), [](Zolvar::UI::AUIPopup& shown) {
        return static_cast<UnlockTournamentPopup&>(shown).m_okBtn;
    });
}

}  // namespace Zolvar::Scene::MainScene::UI
