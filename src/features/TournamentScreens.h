#pragma once
// The tournament's screens, registered with the main scene by the names the menu opens them by: the
// tournament panel, the flag choice and the unlock announcement.
namespace eng {
class Transform;
}

namespace Zolvar::Scene {
class MainSceneManager;
class MainSceneUIManager;
}  // namespace Zolvar::Scene

namespace Zolvar::Scene::MainScene::UI {

void BuildTournamentScreens(MainSceneManager& scene, MainSceneUIManager& ui, eng::Transform& canvas);

}  // namespace Zolvar::Scene::MainScene::UI
