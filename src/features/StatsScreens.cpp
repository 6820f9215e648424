#include "features/StatsScreens.h"

#include "features/StatsPanel.h"
#include "features/VIPDailyMoneyPopup.h"
#include "features/VIPWeeklyGiftPopup.h"
#include "engine/core/Transform.h"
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
}

}  // namespace Zolvar::Scene::MainScene::UI
