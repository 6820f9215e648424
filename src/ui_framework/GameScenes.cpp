/*
 * Registers the game's two scenes as builder functions that make their objects in code when the
 * engine runs them. The first builder provides the application object and a manager whose start
 * loads the main scene. The second creates the scene manager, then the canvas and its UI manager,
 * lets a screen builder fill the canvas, and lays the shared overlays on top.
 */
#include "ui_framework/GameScenes.h"

#include "app/ApplicationManager.h"
#include "engine/core/GameObject.h"
#include "ui_framework/ASceneManager.h"
#include "ui_framework/BlockingBtn.h"
#include "ui_framework/MainSceneManager.h"
#include "ui_framework/MainSceneUIManager.h"
#include "ui_framework/PlaceholderScreens.h"
#include "ui_framework/ProcessingPopup.h"
#include "ui_framework/RewardedVideoView.h"
#include "ui_framework/SoundPlayer.h"
#include "ui_framework/Widgets.h"

namespace Zolvar::Scene {

namespace {
// The first scene's manager: as soon as the application object runs, on to the main scene.
class InitSceneManager : public ASceneManager {
public:
    ENG_COMPONENT(InitSceneManager)
    void StartManager() override { ApplicationManager::singleton()->LoadScene(Scene::MainScene); }
};

void BuildInitScene(const eng::Prefab& applicationObject) {
    // Skipped once an application object is initialized, so building this scene again does not
    // make a second one.
    if (applicationObject && !ApplicationManager::isInitialized()) applicationObject(nullptr);
    eng::GameObject::Create("InitSceneManager")->AddComponent<InitSceneManager>();
}

void BuildMainScene(const MainSceneScreens& screens) {
    auto* scene = eng::GameObject::Create("MainSceneManager")->AddComponent<MainSceneManager>();
    eng::GameObject* canvas = UI::CreateCanvas("MainCanvas", 0);
    auto* ui = canvas->AddComponent<MainSceneUIManager>();
    // Set before the screens are built, so a screen builder can already reach the UI manager
    // through the scene manager.
    scene->m_UIManager = ui;
    (screens ? screens : UI::BuildPlaceholderScreens)(*scene, *ui, canvas->transform());
    ui->m_processingPopup = UI::ProcessingPopup::Create(canvas->transform());
    // Fully transparent, yet as a raycast target it still catches touches. It starts inactive;
    // MainSceneManager turns it on for the length of a video.
    eng::Image& blocker = UI::FillBox(canvas->transform(), "RewardedVideoBlocker", eng::Color::clear());
    blocker.raycastTarget = true;
    blocker.gameObject().AddComponent<UI::BlockingBtn>();
    blocker.gameObject().SetActive(false);
    scene->m_videoBlocker = &blocker.gameObject();
    eng::GameObject::Create("SoundPlayer")->AddComponent<UI::SoundPlayer>();
    UI::RewardedVideoView::Create();
}
}  // namespace

void RegisterGameScenes(eng::Engine& engine, eng::Prefab applicationObject, MainSceneScreens screens) {
    engine.RegisterScene(SceneName(SceneId::InitScene),
                         [applicationObject = std::move(applicationObject)] { BuildInitScene(applicationObject); });
    engine.RegisterScene(SceneName(SceneId::MainScene), [screens = std::move(screens)] { BuildMainScene(screens); });
}

}  // namespace Zolvar::Scene
