#pragma once
// The game's application, headless, for the tools: ringer's own flags, and a data folder of its own
// (removed afterwards) unless one is given.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ApplicationSetup.h"
#include "cli/CommandLine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/tween/TweenSystem.h"
#include "gameplay/GameAssetsLoader.h"

namespace Zolvar::Tools {

class HeadlessGame {
public:
    ~HeadlessGame() {
        if (m_ownDataDir) std::filesystem::remove_all(options.dataDir);
    }

    // False, with the fault and the usage printed, when a flag or the content is wrong.
    bool Start(const std::vector<std::string>& args, const char* usage) {
        ParseResult parsed = ParseCommandLine(args);
        if (!parsed.error.empty()) {
            std::fprintf(stderr, "%s\nusage: %s\n", parsed.error.c_str(), usage);
            return false;
        }
        options = parsed.options;
        options.headless = true;
        if (options.dataDir.empty()) {
            char pattern[] = "/tmp/ringer_tool_XXXXXX";
            options.dataDir = mkdtemp(pattern);
            m_ownDataDir = true;
        }
        eng::Log::SetEcho(false);
        eng::Random::InitState(options.seed.value_or(0x5EED));  // a tool's figures repeat unless asked otherwise
        engine.AddSystem<eng::InputSystem>();
        engine.AddSystem<eng::PhysicsSystem>();
        eng::TweenSystem::Of(engine);
        engine.AddSystem<eng::AudioSystem>(false);
        eng::Screen::SetSize(options.width, options.height);
        std::string error;
        if (!InstallApplication(engine, options, LoadGameAssets, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return false;
        }
        return true;
    }

    eng::Engine engine{eng::Engine::Clock::Fixed};
    RunOptions options;

private:
    bool m_ownDataDir = false;
};

}  // namespace Zolvar::Tools
