#pragma once
// The game's two scenes: "InitScene" (build index 0) makes sure the application object exists and
// hands over to "MainScene" (index 1), which holds the scene manager, the UI canvas with its manager,
// the screens, the waiting overlay and the rewarded-video view.
#include <functional>

#include "engine/core/Engine.h"

namespace Zolvar::Scene {

class MainSceneManager;
class MainSceneUIManager;

// Builds the main scene's screens under the UI canvas, lists them in the UI manager and names the
// scene manager's main panel and the UI manager's leave-game popup.
using MainSceneScreens = std::function<void(MainSceneManager& scene, MainSceneUIManager& ui, eng::Transform& canvas)>;

// Registers both scenes; they take build indexes 0 and 1 when no scene was registered before.
// applicationObject builds the application object in the first scene when none exists yet; leave it
// empty when the caller makes that object before loading the first scene. Without screens the main
// scene shows the placeholder build panel and quit confirmation.
void RegisterGameScenes(eng::Engine& engine, eng::Prefab applicationObject = {}, MainSceneScreens screens = {});

}  // namespace Zolvar::Scene
