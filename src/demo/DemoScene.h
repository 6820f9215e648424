#pragma once
// A scene anyone can look at to see the engine work: a board on a lawn, bags thrown onto it and
// through its hole, dust and confetti bursts, the camera director cutting to a chase camera and
// blending back, and a few 2D panels over it all.
#include <cstdint>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/render/Window.h"

namespace demo {

struct DemoOptions {
    bool headless = false;        // no window, no GL: the scene still runs (particles, cameras)
    eng::WindowOptions window;    // size, offscreen, screenshot
    std::optional<uint64_t> frames;  // stop after this many frames; none: until the window closes
};

// Builds the scene in the running engine.
void BuildDemoScene();

// Opens the window (unless headless), builds the scene and runs frames until quit or the frame
// limit. Returns the process exit code.
int RunDemoScene(eng::Engine& engine, const DemoOptions& options);

}  // namespace demo
