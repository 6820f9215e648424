#include "features/GameScreens.h"

#include "screens/CoreScreens.h"

namespace Zolvar::Scene::MainScene::UI {

void BuildGameScreens(MainSceneManager& scene, MainSceneUIManager& ui, eng::Transform& canvas) {
    BuildCoreScreens(scene, ui, canvas);
    // Each feature registers its panels and popups by name; the menu opens them by that name.
}

}  // namespace Zolvar::Scene::MainScene::UI
