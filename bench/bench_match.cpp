// Whole matches headless: how long one takes on the wall clock against the game time it plays, and
// the CPU time of one frame during a match, headless and drawn offscreen.
//
//   build/<dir>/bench/bench_match                       (the offscreen case needs SDL_VIDEODRIVER=offscreen)
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "TempFolder.h"
#include "app/ApplicationManager.h"
#include "app/ApplicationSetup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameWork.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenSystem.h"
#include "gameplay/ClassicLevel.h"
#include "gameplay/GameAssetsLoader.h"
#include "gameplay/GameManager.h"
#include "gameplay/PlayLevel.h"

namespace {

using namespace Zolvar;

// The game on a fresh data folder with the match stage, headless or drawing into an offscreen window.
class Game {
public:
    explicit Game(bool offscreen) {
        eng::Log::SetEcho(false);
        eng::Random::InitState(1);
        m_engine = std::make_unique<eng::Engine>(eng::Engine::Clock::Fixed);
        m_engine->AddSystem<eng::InputSystem>();
        m_engine->AddSystem<eng::PhysicsSystem>();
        eng::TweenSystem::Of(*m_engine);
        m_engine->AddSystem<eng::AudioSystem>(false);
        if (offscreen) {
            eng::WindowOptions window;
            window.width = 540;
            window.height = 1170;
            m_drawing = eng::InstallWindowAndRenderer(*m_engine, window) != nullptr;
        }
        eng::Screen::SetSize(540, 1170);
        RunOptions options;
        options.headless = !offscreen;
        options.dataDir = m_folder.path();
        std::string error;
        if (!InstallApplication(*m_engine, options, LoadGameAssets, error)) std::abort();
        BuildMatchStage();
        while (!ApplicationManager::config().isInitialized() || !ApplicationManager::utcInitialized()) m_engine->RunFrame();
        // Past the first matches, in which the opponent lets the player win.
        ApplicationManager::datas().setTotalLevelDoneCount(5);
        m_finished = Level::OnMatchFinished.Add([this] { m_over = true; });
    }
    ~Game() {
        m_finished.Reset();
        m_engine.reset();
    }
    bool drawing() const { return m_drawing; }

    void StartMatch(int levelIndex) {
        m_over = false;
        GameManager& manager = *GameManager::Instance();
        manager.LoadLevel(levelIndex);
        manager.StartLoadedLevel();
        while (!manager.CurrentLevel()) {
            m_engine->RunFrame();
            if (const eng::FrameWork::Named work = eng::FrameWork::Take(); work.what == "level build")
                m_levelBuilds += work.seconds;
        }
        // A money bonus stage has no opponent to find.
        if (auto* classic = dynamic_cast<ClassicLevel*>(manager.CurrentLevel())) classic->OnEnemyFound();
    }
    // One frame, the player swiping straight up whenever a bag waits for him.
    void Frame() {
        const bool asked = GameManager::Instance()->canInput;
        if (m_swipeFrame == 0 && asked) {
            eng::Input::InjectTouchDown(0, kFrom);
            m_swipeFrame = 1;
        } else if (m_swipeFrame > 0 && m_swipeFrame < kSwipeFrames) {
            eng::Input::InjectTouchMove(0, kFrom + kSwipe * (static_cast<float>(m_swipeFrame) / kSwipeFrames));
            ++m_swipeFrame;
        } else if (m_swipeFrame == kSwipeFrames) {
            eng::Input::InjectTouchUp(0, kFrom + kSwipe);
            m_swipeFrame = -1;
        } else if (m_swipeFrame < 0 && !asked) {
            m_swipeFrame = 0;
        }
        m_engine->RunFrame();
    }
    bool over() const { return m_over; }
    // Seconds spent building levels so far.
    double levelBuilds() const { return m_levelBuilds; }
    double time() const { return m_engine->time().time; }

private:
    static constexpr int kSwipeFrames = 15;
    static constexpr eng::Vector2 kFrom{270, 200};
    static constexpr eng::Vector2 kSwipe{0, 440};

    const Test::TempFolder m_folder;
    std::unique_ptr<eng::Engine> m_engine;
    eng::Subscription m_finished;
    bool m_over = false;
    bool m_drawing = false;
    double m_levelBuilds = 0;
    int m_swipeFrame = 0;
};

void BM_WholeMatchHeadless(benchmark::State& state) {
    Game game(false);
    double played = 0;
    int level = 0;
    for (auto _ : state) {
        const double start = game.time();
        game.StartMatch(level++ % 20);
        while (!game.over()) game.Frame();
        played += game.time() - start;
    }
    // Game seconds played per match, and how many times faster than real time that went.
    state.counters["game_s_per_match"] = benchmark::Counter(played, benchmark::Counter::kAvgIterations);
    state.counters["times_real_time"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeMatchHeadless)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Loading a level: its object tree, environment, characters and the opponent's bags; headless (arg 0)
// and drawn offscreen (arg 1), where its scenery is merged too. The first 20 loads meet each level for
// the first time, the later ones again.
void BM_LoadLevel(benchmark::State& state) {
    const bool offscreen = state.range(0) == 1;
    Game game(offscreen);
    if (offscreen && !game.drawing()) return state.SkipWithError("no offscreen window (run with SDL_VIDEODRIVER=offscreen)");
    int level = 0;
    for (auto _ : state) game.StartMatch(level++ % 20);
    state.counters["level_build_ms"] = benchmark::Counter(game.levelBuilds() * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LoadLevel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void FramesDuringMatches(benchmark::State& state, bool offscreen) {
    Game game(offscreen);
    if (offscreen && !game.drawing()) {
        state.SkipWithError("no offscreen window (run with SDL_VIDEODRIVER=offscreen)");
        return;
    }
    int level = 0;
    game.StartMatch(level++);
    for (auto _ : state) {
        if (game.over()) {
            state.PauseTiming();
            game.StartMatch(level++ % 20);
            state.ResumeTiming();
        }
        game.Frame();
    }
}
void BM_MatchFrameHeadless(benchmark::State& state) { FramesDuringMatches(state, false); }
void BM_MatchFrameOffscreen(benchmark::State& state) { FramesDuringMatches(state, true); }
BENCHMARK(BM_MatchFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatchFrameOffscreen)->Unit(benchmark::kMicrosecond);

}  // namespace
