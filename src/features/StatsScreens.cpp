/*
 * Creates the stats panel and the two VIP popups under the canvas, adds them to the UI manager's
 * lists and tells the automatic player which button to press on the stats panel.
 */
#include "features/StatsScreens.h"

#include "features/StatsGauge.h"
#include "features/StatsPanel.h"
#include "features/VIPDailyMoneyPopup.h"
#include "features/VIPWeeklyGiftPopup.h"
#include "engine/core/Transform.h"
#include "screens/AutoPlayer.h"
#include "ui_framework/MainSceneManager.h"
#include "ui_framework/MainSceneUIManager.h"

namespace Zolvar::Scene::MainScene::UI {

void BuildStatsScreens(MainSceneManager& scene, MainSceneUIManager& ui, eng::Transform& canvas) {
    StatsPanel* panel = StatsPanel::Create(canvas);
    // Among the panels, under every popup (the mission's reward opens over it).
    panel->transform().SetSiblingIndex(scene.m_mainPanel->transform().GetSiblingIndex() + 1);
    ui.m_panels.push_back(panel);
    ui.m_popups.push_back(VIPWeeklyGiftPopup::Create(canvas));
    ui.m_popups.push_back(VIPDailyMoneyPopup::Create(canvas));
    // The bot takes every reward that waits, one gauge after another.
    AutoPlayer::SetPanelPlay(typeid(StatsPanel), [](Zolvar::UI::AUIPanel& shown) -> Zolvar::UI::PushButton* {
        // The cast holds because this function is registered under the type of StatsPanel.
        auto& stats = static_cast<StatsPanel&>(shown);
        for (StatsGauge* gauge : {stats.m_throwStat, stats.m_cornholeStat, stats.m_scoreStat, stats.m_victoryStat,
                                  stats.m_tournamentStat, stats.m_contentStat})
            if (AutoPlayer::Pressable(gauge->m_RVbtn)) return gauge->m_RVbtn;
        // Null means that no gauge has a button to press; otherwise the first pressable one in the
        // order above is returned, one button per call.
        return nullptr;
    });
}

}  // namespace Zolvar::Scene::MainScene::UI
