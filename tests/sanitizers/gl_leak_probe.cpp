// Opens an offscreen GL window through the engine and draws a few frames; with "leak", it also drops an
// allocation of its own. The sanitizer tree's leak check runs it both ways: the driver's allocations
// must not be reported, and ours must be.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace {
// Kept out of line and its result kept from the optimiser, so the report names it.
[[gnu::noinline]] void* LeakOnPurpose() {
    static void* volatile lost;
    lost = new char[96];
    lost = nullptr;
    return lost;
}
}  // namespace

int main(int argc, char** argv) {
    const bool leak = argc > 1 && std::strcmp(argv[1], "leak") == 0;
    {
        eng::Engine engine;
        eng::WindowOptions options;
        options.width = 90;
        options.height = 160;
        options.offscreen = true;
        eng::Renderer* renderer = eng::InstallWindowAndRenderer(engine, options);
        if (!renderer) {
            std::puts("no OpenGL context offscreen");
            return 77;
        }
        engine.RunFrames(3);
    }
    if (leak) LeakOnPurpose();
    return 0;
}
