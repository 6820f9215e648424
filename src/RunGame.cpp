#include "RunGame.h"

#include <memory>
#include <vector>

#include "app/ApplicationSetup.h"
#include "cli/CommandLine.h"
#include "cli/InputScript.h"
#include "debug/CheatMenu.h"
#include "demo/DemoScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/WebBrowser.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/tween/TweenSystem.h"
#include "features/GameScreens.h"
#include "features/ShopScreens.h"
#include "gameplay/GameAssetsLoader.h"
#include "gameplay/GameIcon.h"
#include "gameplay/PlayLevel.h"
#include "screens/AutoPlayer.h"
#include "screens/ScreenRecorder.h"
#include "ui_framework/GameScenes.h"

namespace Zolvar {

namespace {

// The driver's binaries of the game's shader programs, kept in the data folder: tens of KiB for
// one driver, far under the cap; a file past it is not read and is written anew.
constexpr const char* kProgramCacheFile = "shaders.cache";
constexpr uint64_t kMaxProgramCacheBytes = 16 << 20;

eng::ProgramStore ProgramsInDataFolder() {
    return {[]() -> std::optional<std::string> {
                if (eng::DataFolder::path().empty()) return std::nullopt;  // a run with no game (the demo scene)
                const std::string path = eng::DataFolder::PathOf(kProgramCacheFile);
                std::string why;
                eng::ReadFault fault = eng::ReadFault::None;
                auto bytes = eng::DataFolder::ReadFile(path, kMaxProgramCacheBytes, false, why, &fault);
                if (!bytes && fault != eng::ReadFault::Missing)
                    eng::Log::Info(path + " " + why + "; the shaders are compiled instead");
                return bytes;
            },
            [](const std::string& bytes) {
                if (!eng::DataFolder::path().empty()) eng::DataFolder::KeepFile(eng::DataFolder::PathOf(kProgramCacheFile), bytes);
            }};
}

int Refuse(std::string& error, const char* why) {
    error = why;
    return 2;
}

std::optional<std::vector<ScriptCommand>> LoadScript(const std::string& path, std::string& error) {
    std::string why;
    const auto text = eng::DataFolder::ReadFile(path, kMaxScriptBytes, true, why);
    if (!text) {
        error = path + ": " + why + " (a script file)";
        return std::nullopt;
    }
    return ParseInputScript(*text, path, error);
}

// Everything the game runs on; a headless run has no window, no GL and no audio device.
bool InstallEngine(eng::Engine& engine, const RunOptions& options) {
    engine.AddSystem<eng::InputSystem>();
    engine.AddSystem<eng::PhysicsSystem>();
    eng::TweenSystem::Of(engine);
    engine.AddSystem<eng::AudioSystem>(!options.headless);
    if (options.headless) return true;
    eng::Haptics::AllowDevices(true);
    // A bot or a script plays on without opening browser tabs on the desktop it runs on.
    eng::WebBrowser::AllowDesktop(!options.autoplay && options.script.empty());
    eng::WindowOptions window;
    window.title = "Ringer";
    window.windowClass = RINGER_WINDOW_CLASS;  // packaging/ringer.desktop's StartupWMClass
    window.width = options.width;
    window.height = options.height;
    window.fullscreen = options.fullscreen;
    window.icon = [] { return PaintGameIcon(64); };
    window.screenshotPath = options.screenshot;
    window.screenshotFrame = options.atFrame;
    window.quitAfterScreenshot = !options.screenshot.empty() && !options.frames;
    window.programs = ProgramsInDataFolder();
    return eng::InstallWindowAndRenderer(engine, window) != nullptr;
}

}  // namespace

Run::Run(const RunOptions& o) : options(o), engine(o.headless ? eng::Engine::Clock::Fixed : eng::Engine::Clock::Real) {}

std::unique_ptr<Run> StartRun(const RunOptions& from, int& status, std::string& error, const AssetsLoader& loadAssets) {
    std::optional<std::vector<ScriptCommand>> script;
    if (!from.script.empty() && !(script = LoadScript(from.script, error))) {
        status = 2;
        return nullptr;
    }
    if (!from.headless && eng::Window::NoDisplay()) {
        status = Refuse(error, "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset): run with --headless, "
                               "or set SDL_VIDEODRIVER=offscreen to draw without a display");
        return nullptr;
    }
    const uint64_t seed = from.seed ? *from.seed : eng::Random::FreshSeed();
    eng::Random::InitState(seed);
    auto run = std::make_unique<Run>(from);
    const RunOptions& options = run->options;
    eng::Engine& engine = run->engine;
    if (!InstallEngine(engine, options)) {
        status = Refuse(error, "cannot open a window with OpenGL 3.3 or OpenGL ES 3");
        return nullptr;
    }
    if (script) engine.AddSystem<InputScriptSystem>(std::move(*script));

    if (options.demoScene) {
        demo::BuildDemoScene();
    } else {
        if (!InstallApplication(engine, options, loadAssets, error)) {
            status = 2;
            return nullptr;
        }
        // In game.log, so that an odd match can be played again.
        eng::Log::Info(VersionLine() + ", seed " + std::to_string(seed) + " (--seed " + std::to_string(seed) +
                       " plays this run again)");
        if (options.playLevel) {
            InstallPlayLevel(engine, options);
        } else {
            const bool classicShop = options.classicShop, cheats = options.cheats;
            Scene::RegisterGameScenes(engine, {}, [classicShop, cheats](Scene::MainSceneManager& scene,
                                                                        Scene::MainSceneUIManager& ui, eng::Transform& canvas) {
                Scene::MainScene::UI::BuildGameScreens(scene, ui, canvas);
                if (classicShop) Scene::MainScene::UI::UseClassicShop(scene);
                if (cheats) Debug::BuildCheatMenu(scene, ui, canvas);
            });
            engine.LoadScene(0);
            if (options.autoplay) InstallAutoPlayer(engine, *options.autoplay);
            if (!options.screensDir.empty()) InstallScreenRecorder(options.screensDir);
        }
    }
    return run;
}

namespace {

// One frame; false once the run is over.
bool RunFrame(Run& run) {
    eng::Engine& engine = run.engine;
    if (engine.quitRequested() || (run.options.frames && engine.time().frameCount >= *run.options.frames)) return false;
    engine.RunFrame();
    return true;
}

int EndRun(Run& run, std::string& error) {
    eng::Engine& engine = run.engine;
    engine.Quit();
    eng::Haptics::CloseDevice();  // before the window shuts SDL down
    if (auto* renderer = engine.GetSystem<eng::Renderer>()) renderer->LetKeptPixelsGo();  // the process ends with this run
    if (!run.options.screenshot.empty() && engine.time().frameCount < run.options.atFrame) {
        error = "--at-frame " + std::to_string(run.options.atFrame) + ": the run ended at frame " +
                std::to_string(engine.time().frameCount) + ", before the screenshot";
        return 1;
    }
    return engine.exitStatus();
}
}  // namespace

namespace {
int RunWith(const RunOptions& options, RunEnd end, const AssetsLoader& loadAssets) {
    int status = 0;
    std::string error;
    std::shared_ptr<Run> run = StartRun(options, status, error, loadAssets);
    if (!run) return end(status, error);
    return eng::RunMainLoop([run] { return RunFrame(*run); },
                            [run, end = std::move(end)] {
                                std::string why;
                                const int code = EndRun(*run, why);
                                return end(code, why);
                            });
}

}  // namespace

int RunGame(const RunOptions& options, RunEnd end) { return RunWith(options, std::move(end), LoadGameAssets); }

int RunGame(const RunOptions& options, std::string& error, const AssetsLoader& loadAssets) {
    return RunWith(
        options,
        [&error](int status, const std::string& why) {
            error = why;
            return status;
        },
        loadAssets);
}

}  // namespace Zolvar
