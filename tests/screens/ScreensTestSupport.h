#pragma once
// Headless tests of the game's screens and HUD widgets: the application object with its configuration
// and saved data on a clock the test sets, the local publisher services, and a UI canvas to build on.
#include <memory>
#include <string>

#include "app/ApplicationManager.h"
#include "app/RatingPrompt.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "services/local/LocalServices.h"
#include "ui_framework/UITestSupport.h"

namespace Zolvar::Test {

inline constexpr uint32_t kDay = 86400;
inline constexpr uint32_t kMarch10Noon2024 = 1710072000;  // 2024-03-10 12:00:00 UTC

class ScreensTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        ApplicationManager::SetUtcClock([this] { return now; });
        eng::TweenSystem::Of(engine);
        LocalServicesSettings settings;
        settings.utcNow = [this] { return now; };
        services = &engine.AddSystem<LocalServices>(std::move(settings));
    }
    void TearDown() override {
        UITest::TearDown();
        ApplicationManager::SetUtcClock(nullptr);
    }

    // The application object, started: configuration ready and saved data loaded.
    void StartApplication() {
        eng::GameObject* root = eng::GameObject::Create("ApplicationManager");
        root->AddComponent<RatingPrompt>();
        root->AddComponent<ApplicationManager>(config);
        ASSERT_TRUE(RunUntil([] { return ApplicationManager::utcInitialized(); }, 1.0f));
    }
    // A root canvas on the reference screen to build widgets under.
    eng::Transform& Canvas() {
        if (!m_canvas) {
            m_canvas = eng::GameObject::CreateWith<eng::RectTransform>("Canvas");
            m_canvas->AddComponent<eng::Canvas>();
            m_canvas->AddComponent<eng::CanvasScaler>();
        }
        return m_canvas->transform();
    }
    void RunSeconds(float seconds) { engine.RunFrames(static_cast<uint64_t>(seconds * 60.0f + 0.5f)); }

    GameConfig config;
    LocalServices* services = nullptr;
    uint32_t now = kMarch10Noon2024;

private:
    eng::GameObject* m_canvas = nullptr;
};

}  // namespace Zolvar::Test
