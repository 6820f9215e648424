/*
 * SetUp adds the services, registers the game's scenes and starts listening, but loads nothing: a
 * test calls Launch, or loads a scene itself, before it uses ui() or panel(). From then on the
 * test moves the game by running frames. The accessors look up the current scene manager afresh at
 * each call, so they follow a change of scene.
 */
#pragma once
// The game started from its scenes, headless, with the local publisher services simulating adverts:
// the application object, the main scene manager, its UI and the placeholder main panel.
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "app/ApplicationManager.h"
#include "app/RatingPrompt.h"
#include "engine/ui/Text.h"
#include "services/local/LocalServices.h"
#include "ui_framework/GameScenes.h"
#include "ui_framework/MainSceneManager.h"
#include "ui_framework/MainSceneUIManager.h"
#include "ui_framework/PlaceholderScreens.h"
#include "ui_framework/RewardedVideoView.h"

namespace Zolvar::Test {

inline constexpr float kVideoSeconds = 3.0f;

class MainSceneTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        LocalServicesSettings settings;
        settings.adsEnabled = true;
        settings.rewardedVideoSeconds = kVideoSeconds;
        settings.rewardedVideoLoadSeconds = 1.0f;
        AddServices(std::move(settings));
        Scene::RegisterGameScenes(engine, [](eng::Transform*) {
            GameConfig config;
            config.application.version = "7.3";
            config.application.enableAds = true;
            eng::GameObject* root = eng::GameObject::Create("ApplicationManager");
            root->AddComponent<RatingPrompt>();
            root->AddComponent<ApplicationManager>(std::move(config));
            return root;
        });
        m_loaded = engine.sceneLoaded.Add([this](const std::string& name) { scenes.push_back(name); });
        m_ready = Scene::ASceneManager::onSceneReady.Add([this] { ++ready; });
    }

    // SetUp calls this with the finished settings, before the scenes are registered. A derived
    // fixture overrides it to add its own service class under the same settings.
    virtual void AddServices(LocalServicesSettings settings) { engine.AddSystem<LocalServices>(std::move(settings)); }

    // Starts the game from a scene and runs until the main panel is up.
    void Launch(const char* scene) {
        engine.LoadScene(scene);
        // ui() is tested first because it is null until the main scene's manager is current. Two
        // seconds are 120 frames. A failed ASSERT returns from Launch alone, so the test would go
        // on without a panel.
        ASSERT_TRUE(RunUntil([this] { return ui() && ui()->currentPanel(); }, 2.0f));
    }

    // The cast gives null while there is no manager or the current one belongs to another kind of
    // scene.
    Scene::MainSceneManager* manager() const { return dynamic_cast<Scene::MainSceneManager*>(ApplicationManager::currentSceneManager()); }
    Scene::MainSceneUIManager* ui() const { return manager() ? manager()->UI() : nullptr; }
    UI::BuildInfoPanel* panel() const { return ui()->GetPanel<UI::BuildInfoPanel>(); }
    static std::string TextOf(const eng::GameObject& root, const std::string& path) {
        eng::Transform* t = root.transform().Find(path);
        eng::Text* text = t ? t->gameObject().GetComponent<eng::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
    static const UI::RewardedVideoView& VideoView() {
        return *eng::GameObject::Find("RewardedVideoCanvas")->GetComponent<UI::RewardedVideoView>();
    }
    static bool VideoShown() { return VideoView().m_screen->activeSelf(); }

    std::vector<std::string> scenes;
    int ready = 0;
    eng::Subscription m_loaded;
    eng::Subscription m_ready;
};

}  // namespace Zolvar::Test
