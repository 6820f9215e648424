#pragma once
// The whole game, headless, started from its first scene with the core screens, and a player's hands:
// taps on the buttons where they are drawn and swipes that throw the bag in play.
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ApplicationManager.h"
#include "app/ApplicationSetup.h"
#include "app/SaveEnvelope.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "gameplay/ClassicLevel.h"
#include "gameplay/FXManager.h"
#include "gameplay/GameAssetsLoader.h"
#include "gameplay/GameManager.h"
#include "gameplay/OpponentThrow.h"
#include "screens/AutoPlayer.h"
#include "screens/CoreScreens.h"
#include "screens/GamePanel.h"
#include "screens/MainPanel.h"
#include "services/PublisherServices.h"
#include "ui_framework/GameScenes.h"
#include "ui_framework/MainSceneManager.h"
#include "ui_framework/MainSceneUIManager.h"
#include "ui_framework/PushButton.h"
#include "ui_framework/UITestSupport.h"

namespace Zolvar::Test {

class GameTest : public UITest {
protected:
    using MainPanel = Scene::MainScene::UI::MainPanel;
    using GamePanel = Scene::MainScene::UI::GamePanel;

    void SetUp() override {
        UITest::SetUp();
        engine.AddSystem<eng::PhysicsSystem>();
        eng::TweenSystem::Of(engine);
        engine.AddSystem<eng::AudioSystem>(false);
    }

    // A new player opens the game with these screens: the menu is up.
    void Launch(uint64_t seed, const Scene::MainSceneScreens& screens = Scene::MainScene::UI::BuildCoreScreens,
                std::vector<std::pair<std::string, std::string>> remote = {}) {
        eng::Random::InitState(seed);
        RunOptions options;
        options.headless = true;
        options.dataDir = m_dir;
        options.utcNow = 1710072000;  // 2024-03-10 12:00:00 UTC
        options.contentDir = contentDir;
        options.remoteValues = std::move(remote);
        std::string error;
        ASSERT_TRUE(InstallApplication(engine, options, loadAssets, error)) << error;
        Scene::RegisterGameScenes(engine, {}, screens);
        engine.LoadScene(0);
        ASSERT_TRUE(RunUntil([this] { return ui() && ui()->currentPanel() == main(); }, 5));
    }

    std::string contentDir;  // empty: the game's own content
    AssetsLoader loadAssets = LoadGameAssets;

    // The save file the game finds when it starts.
    void WriteSave(const std::string& json) const {
        std::ofstream(m_dir + "/product.sav", std::ios::binary) << SaveEnvelope::Wrap(json);
    }
    // A player who has played a match before: the daily calendar greets him at the start.
    void PlayedBefore() const { WriteSave(R"({"gameWonCount": 1})"); }

    Scene::MainSceneUIManager* ui() const {
        auto* scene = dynamic_cast<Scene::MainSceneManager*>(ApplicationManager::currentSceneManager());
        return scene ? scene->UI() : nullptr;
    }
    MainPanel* main() const { return ui()->GetPanel<MainPanel>(); }
    GamePanel* game() const { return ui()->GetPanel<GamePanel>(); }
    template <class T>
    T* popup() const {
        return dynamic_cast<T*>(ui()->activePopup());
    }
    static bool Pressable(const UI::PushButton& b) {
        return b.gameObject().activeInHierarchy() && b.IsInteractable() &&
               eng::CanvasGroup::StateAt(b.gameObject()).alpha > 0.99f;
    }
    bool Idle() const { return !FXManager::Instance()->fading() && !PublisherServices::Get().rewardedVideoShowing(); }
    // Waits until the button can be pressed and stands still, then taps it.
    void Press(const UI::PushButton& b, float within = 10) {
        eng::Vector2 last{-1, -1};
        ASSERT_TRUE(RunUntil(
            [&] {
                const eng::Vector2 at = CentreOf(b);
                const bool still = at == last;
                last = at;
                return Pressable(b) && Idle() && still;
            },
            within))
            << b.name();
        Tap(b);
    }

    // Plays the match in progress to its end, each bag thrown with a swipe of this class.
    void PlayMatch(ThrowType swipes) {
        int guard = 0;
        while (!ui()->activePopup() && ++guard < 60 * 120) {
            if (GameManager::Instance()->canInput) {
                RunSeconds(0.3f);
                Swipe(OpponentThrow::DrawSwipe(swipes, false));
            }
            engine.RunFrame();
        }
        ASSERT_NE(ui()->activePopup(), nullptr) << "the match never ended";
    }
    // A straight quick swipe up the lower screen, as the throw input reads reference pixels.
    void Swipe(eng::Vector2 reference) {
        const eng::Vector2 move = AutoPlayer::ScreenSwipe(reference);
        const eng::Vector2 start{static_cast<float>(eng::Screen::width()) * 0.5f - move.x * 0.5f,
                                 static_cast<float>(eng::Screen::height()) * 0.12f};
        eng::Input::InjectTouchDown(0, start);
        engine.RunFrame();
        for (int i = 1; i <= 15; ++i) {
            eng::Input::InjectTouchMove(0, start + move * (static_cast<float>(i) / 15));
            engine.RunFrame();
        }
        eng::Input::InjectTouchUp(0, start + move);
        engine.RunFrame();
    }
    void RunSeconds(float seconds) { engine.RunFrames(static_cast<uint64_t>(seconds * 60.0f + 0.5f)); }

    // Every analytics event written so far.
    std::vector<nlohmann::json> Analytics() const {
        std::vector<nlohmann::json> events;
        std::ifstream in(m_dir + "/analytics.jsonl");
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) events.push_back(nlohmann::json::parse(line));
        return events;
    }
};

}  // namespace Zolvar::Test
