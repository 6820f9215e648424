// ringer: the game, its headless runner and its small tools.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace {

int RunGame(const Zolvar::RunOptions& options) {
    eng::Random::InitState(options.seed);
    eng::Engine engine(options.headless ? eng::Engine::Clock::Fixed : eng::Engine::Clock::Real);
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
