#pragma once
// The settings popup, registered with the main scene.
namespace eng {
class Transform;
}

namespace Zolvar::Scene {
class MainSceneManager;
class MainSceneUIManager;
}  // namespace Zolvar::Scene

namespace Zolvar::Scene::MainScene::UI {

void BuildSettingsScreens(MainSceneManager& scene, MainSceneUIManager& ui, eng::Transform& canvas);

}  // namespace Zolvar::Scene::MainScene::UI
