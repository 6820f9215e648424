#pragma once
// The shops of the main scene: the paged shop the menu opens and the classic one, over the studio
// that previews the worn items.
namespace eng {
class Transform;
}

namespace Zolvar::Scene {
class MainSceneManager;
class MainSceneUIManager;
}  // namespace Zolvar::Scene

namespace Zolvar::Scene::MainScene::UI {

// Both shops; the menu's shop button opens the paged one.
void BuildShopScreens(MainSceneManager& scene, MainSceneUIManager& ui, eng::Transform& canvas);
// The menu's shop button opens the classic shop instead (--classic-shop).
void UseClassicShop(MainSceneManager& scene);

}  // namespace Zolvar::Scene::MainScene::UI
