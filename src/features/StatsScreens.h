#pragma once
// The stats panel with its missions and the two VIP gift popups, registered for the menu to open by
// their names ("StatsPanel", "VIPWeeklyGiftPopup", "VIPDailyMoneyPopup").
namespace eng {
class Transform;
}

namespace Zolvar::Scene {
class MainSceneManager;
class MainSceneUIManager;
}  // namespace Zolvar::Scene

namespace Zolvar::Scene::MainScene::UI {

void BuildStatsScreens(MainSceneManager& scene, MainSceneUIManager& ui, eng::Transform& canvas);

}  // namespace Zolvar::Scene::MainScene::UI
