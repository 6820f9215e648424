// ringer: the game, its headless runner and its small tools.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ApplicationSetup.h"
#include "app/SaveInspector.h"
#include "cli/CommandLine.h"
#include "cli/InputScript.h"
#include "demo/DemoScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/tween/TweenSystem.h"
#include "features/GameScreens.h"
#include "gameplay/GameAssetsLoader.h"
#include "gameplay/GameIcon.h"
#include "gameplay/PlayLevel.h"
#include "screens/AutoPlayer.h"
#include "ui_framework/GameScenes.h"

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "ringer: %s\n", message.c_str());
    return 2;
}

std::optional<std::vector<Zolvar::ScriptCommand>> LoadScript(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot read the script file";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Zolvar::ParseInputScript(text.str(), path, error);
}

// Everything the game runs on; a headless run has no window, no GL and no audio device.
bool InstallEngine(eng::Engine& engine, const Zolvar::RunOptions& options) {
    engine.AddSystem<eng::InputSystem>();
    engine.AddSystem<eng::PhysicsSystem>();
    eng::TweenSystem::Of(engine);
    engine.AddSystem<eng::AudioSystem>(!options.headless);
    if (options.headless) return true;
    eng::Haptics::AllowDevices(true);
    eng::WindowOptions window;
    window.title = "Ringer";
    window.width = options.width;
    window.height = options.height;
    window.fullscreen = options.fullscreen;
    window.icon = Zolvar::PaintGameIcon(64);
    window.screenshotPath = options.screenshot;
    window.screenshotFrame = options.atFrame;
    window.quitAfterScreenshot = !options.screenshot.empty() && !options.frames;
    return eng::InstallWindowAndRenderer(engine, window) != nullptr;
}

int RunGame(const Zolvar::RunOptions& options) {
    std::optional<std::vector<Zolvar::ScriptCommand>> script;
    std::string error;
    if (!options.script.empty() && !(script = LoadScript(options.script, error))) return Fail(error);

    if (!options.headless && eng::Window::NoDisplay())
        return Fail("no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset): run with --headless, "
                    "or set SDL_VIDEODRIVER=offscreen to draw without a display");
    const uint64_t seed = options.seed ? *options.seed : eng::Random::FreshSeed();
    eng::Random::InitState(seed);
    eng::Engine engine(options.headless ? eng::Engine::Clock::Fixed : eng::Engine::Clock::Real);
    if (!InstallEngine(engine, options)) return Fail("cannot open a window with OpenGL 3.3 or OpenGL ES 3");
    if (script) engine.AddSystem<Zolvar::InputScriptSystem>(std::move(*script));

    if (options.demoScene) {
        demo::BuildDemoScene();
    } else {
        if (!Zolvar::InstallApplication(engine, options, Zolvar::LoadGameAssets, error)) return Fail(error);
        // In game.log, so that an odd match can be played again.
        eng::Log::Info(Zolvar::VersionLine() + ", seed " + std::to_string(seed) + " (--seed " + std::to_string(seed) +
                       " plays this run again)");
        if (options.playLevel) {
            Zolvar::InstallPlayLevel(engine, options);
        } else {
            Zolvar::Scene::RegisterGameScenes(engine, {}, Zolvar::Scene::MainScene::UI::BuildGameScreens);
            engine.LoadScene(0);
            if (options.autoplay) Zolvar::InstallAutoPlayer(engine, *options.autoplay);
        }
    }

    while (!engine.quitRequested()) {
        if (options.frames && engine.time().frameCount >= *options.frames) break;
        engine.RunFrame();
    }
    engine.Quit();
    eng::Haptics::CloseDevice();  // before the window shuts SDL down
    return engine.exitStatus();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "save") return Zolvar::RunSaveCommand({args.begin() + 1, args.end()});

    Zolvar::ParseResult parsed = Zolvar::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "ringer: %s\n\n%s", parsed.error.c_str(), Zolvar::Usage().c_str());
        return 2;
    }
    if (parsed.help || parsed.version) {
        std::fputs(parsed.help ? Zolvar::Usage().c_str() : (Zolvar::VersionLine() + "\n").c_str(), stdout);
        return 0;
    }
    eng::Log::SetConsoleLevel(parsed.options.verbose ? eng::LogLevel::Info : eng::LogLevel::Notice);
    return RunGame(parsed.options);
}
