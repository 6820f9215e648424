// ringer: the game, its headless runner and its small tools.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/InputScript.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "ringer: %s\n", message.c_str());
    return 2;
}

int RunGame(const Zolvar::RunOptions& options) {
    std::optional<std::vector<Zolvar::ScriptCommand>> script;
    if (!options.script.empty()) {
        std::ifstream in(options.script);
        if (!in) return Fail(options.script + ": cannot read the script file");
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        script = Zolvar::ParseInputScript(text.str(), options.script, error);
        if (!script) return Fail(error);
    }

    eng::Random::InitState(options.seed);
    eng::Engine engine(options.headless ? eng::Engine::Clock::Fixed : eng::Engine::Clock::Real);
    engine.AddSystem<eng::InputSystem>();
    if (script) engine.AddSystem<Zolvar::InputScriptSystem>(std::move(*script));

    while (!engine.quitRequested()) {
        if (options.frames && engine.time().frameCount >= *options.frames) break;
        engine.RunFrame();
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Zolvar::ParseResult parsed = Zolvar::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "ringer: %s\n\n%s", parsed.error.c_str(), Zolvar::Usage().c_str());
        return 2;
    }
    if (parsed.help) {
        std::fputs(Zolvar::Usage().c_str(), stdout);
        return 0;
    }
    return RunGame(parsed.options);
}
