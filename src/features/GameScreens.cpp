#include "features/GameScreens.h"

#include "features/ChristmasManager.h"
#include "features/SettingsScreens.h"
#include "features/ShopScreens.h"
#include "features/StatsScreens.h"
#include "features/TournamentScreens.h"
#include "screens/CoreScreens.h"

namespace Zolvar::Scene::MainScene::UI {

void BuildGameScreens(MainSceneManager& scene, MainSceneUIManager& ui, eng::Transform& canvas) {
    BuildCoreScreens(scene, ui, canvas);
    // Each feature registers its panels and popups by name; the menu opens them by that name.
    BuildStatsScreens(scene, ui, canvas);
    BuildShopScreens(scene, ui, canvas);
    BuildTournamentScreens(scene, ui, canvas);
    BuildSettingsScreens(scene, ui, canvas);
    BuildChristmasScreens(scene, ui, canvas);
}

}  // namespace Zolvar::Scene::MainScene::UI
