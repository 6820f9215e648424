#pragma once
// Every screen of the main scene: the core screens (menu, match HUD, result and item popups, currency
// bar, calendar) and the menu's features built on them. Handed to the scene registration by the game.
namespace eng {
class Transform;
}

namespace Zolvar::Scene {
class MainSceneManager;
class MainSceneUIManager;
}  // namespace Zolvar::Scene

namespace Zolvar::Scene::MainScene::UI {

void BuildGameScreens(MainSceneManager& scene, MainSceneUIManager& ui, eng::Transform& canvas);

}  // namespace Zolvar::Scene::MainScene::UI
