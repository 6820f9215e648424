#pragma once
// The game headless for match tests: the engine's systems, the application object started on a fresh
// data folder with the shipped content, and the match stage (main camera, level manager, effects).
// Frames run on the fixed clock; the player swipes through injected touches, as a finger would.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DataFolderTest.h"
#include "app/ApplicationManager.h"
#include "app/ApplicationSetup.h"
#include "app/ContentFile.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/tween/TweenSystem.h"
#include "gameplay/ClassicLevel.h"
#include "gameplay/GameAssetsLoader.h"
#include "gameplay/GameManager.h"
#include "gameplay/PlayLevel.h"
#include "services/local/LocalServices.h"

namespace Zolvar::Test {

class MatchTest : public DataFolderTest {
protected:
    void TearDown() override {
        m_engine.reset();
        ContentFile::SetFolder("");
        DataFolderTest::TearDown();
    }

    // Starts the game with these remote values and waits until the configuration and the saved data
    // are in (what the main scene waits for before its first panel).
    void Launch(std::vector<std::pair<std::string, std::string>> remote = {}, uint64_t seed = 1) {
        m_engine.reset();
        eng::Random::InitState(seed);
        m_engine = std::make_unique<eng::Engine>(eng::Engine::Clock::Fixed);
        m_engine->AddSystem<eng::InputSystem>();
        m_engine->AddSystem<eng::PhysicsSystem>();
        eng::TweenSystem::Of(*m_engine);
        m_engine->AddSystem<eng::AudioSystem>(false);
        eng::Screen::SetSize(540, 1170);
        RunOptions options;
        options.headless = true;
        options.dataDir = m_dir;
        options.remoteValues = std::move(remote);
        std::string error;
        ASSERT_TRUE(InstallApplication(*m_engine, options, LoadGameAssets, error)) << error;
        BuildMatchStage();
        ASSERT_TRUE(RunUntil([] { return ApplicationManager::config().isInitialized() && ApplicationManager::utcInitialized(); }, 5));
    }

    // Frames until done answers true, at most `seconds` of game time; whether it did.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        const double end = m_engine->time().time + seconds;
        while (m_engine->time().time < end) {
            if (done()) return true;
            m_engine->RunFrame();
        }
        return done();
    }
    void RunFor(float seconds) {
        RunUntil([] { return false; }, seconds);
    }

    // Loads a level of the current list and starts it, its opponent found at once.
    ClassicLevel& StartLevel(int index) {
        GameManager& manager = *GameManager::Instance();
        manager.LoadLevel(index);
        manager.StartLoadedLevel();
        EXPECT_TRUE(RunUntil([&] { return manager.CurrentLevel() != nullptr; }, 1));
        auto* level = dynamic_cast<ClassicLevel*>(manager.CurrentLevel());
        level->OnEnemyFound();
        return *level;
    }

    // A finger from `from` to `to` over `seconds`, in screen pixels with y up.
    void Swipe(eng::Vector2 from, eng::Vector2 to, float seconds) {
        eng::Input::InjectTouchDown(0, from);
        m_engine->RunFrame();
        const double start = m_engine->time().time;
        while (m_engine->time().time - start < seconds) {
            const float t = static_cast<float>((m_engine->time().time - start) / seconds);
            eng::Input::InjectTouchMove(0, eng::Vector2::Lerp(from, to, t));
            m_engine->RunFrame();
        }
        eng::Input::InjectTouchUp(0, to);
        m_engine->RunFrame();
    }
    // Waits for the player's turn and throws with a straight swipe of dy pixels up and dx across.
    bool ThrowWhenAsked(float dx, float dy, float seconds = 0.3f) {
        if (!RunUntil([] { return GameManager::Instance()->canInput; }, 10)) return false;
        const eng::Vector2 from{270, 200};
        Swipe(from, from + eng::Vector2{dx, dy}, seconds);
        return true;
    }

    LocalServices& services() { return *m_engine->GetSystem<LocalServices>(); }
    // The analytics events of one kind, as written to analytics.jsonl.
    std::vector<nlohmann::ordered_json> Events(const std::string& kind) {
        std::vector<nlohmann::ordered_json> out;
        for (const auto& e : services().analyticsEvents())
            if (e["kind"] == kind) out.push_back(e);
        return out;
    }
    size_t LogCountStartingWith(const std::string& prefix) const {
        size_t n = 0;
        for (const auto& line : m_log) n += line.rfind(prefix, 0) == 0;
        return n;
    }

    std::unique_ptr<eng::Engine> m_engine;
};

}  // namespace Zolvar::Test
