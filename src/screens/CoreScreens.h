#pragma once
// The main scene's screens: the menu, the match HUD, the win, lose, item and leave popups, the currency
// bar and the daily reward calendar, with the match stage (camera, level manager, effects) they work
// on. Handed to the scene registration as the main scene's screens.
namespace eng {
class Transform;
}

namespace Zolvar::Scene {
class MainSceneManager;
class MainSceneUIManager;
}  // namespace Zolvar::Scene

namespace Zolvar::Scene::MainScene::UI {

void BuildCoreScreens(MainSceneManager& scene, MainSceneUIManager& ui, eng::Transform& canvas);

}  // namespace Zolvar::Scene::MainScene::UI
