// One frame of the demo scene (board, bags in flight, character, trees, particles, 2D panels):
// offscreen on the machine's OpenGL (Mesa's llvmpipe here, so "Time" includes the rasterising and
// "CPU" only the engine's own thread), and headless for the simulation and physics alone.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "demo/DemoScene.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Renderer.h"

namespace {

void BM_DemoFrameOffscreen(benchmark::State& state) {
    eng::Log::SetEcho(false);
    eng::Random::InitState(1);
    eng::Engine engine;
    engine.AddSystem<eng::PhysicsSystem>();
    eng::WindowOptions o;
    o.offscreen = true;
    eng::Renderer* renderer = eng::InstallWindowAndRenderer(engine, o);
    if (!renderer) {
        state.SkipWithError("no OpenGL context offscreen");
        return;
    }
    demo::BuildDemoScene();
    engine.RunFrames(60);  // uploads done, the first bag in the air
    for (auto _ : state) {
        engine.RunFrame();
        glFinish();  // the frame's pixels are drawn, not just queued
    }
    state.counters["drawCalls"] = renderer->stats().drawCalls;
    state.counters["triangles"] = renderer->stats().triangles;
}
BENCHMARK(BM_DemoFrameOffscreen)->Unit(benchmark::kMillisecond);

void BM_DemoFrameHeadless(benchmark::State& state) {
    eng::Log::SetEcho(false);
    eng::Random::InitState(1);
    eng::Engine engine;
    engine.AddSystem<eng::PhysicsSystem>();
    demo::BuildDemoScene();
    engine.RunFrames(60);
    for (auto _ : state) engine.RunFrame();
}
BENCHMARK(BM_DemoFrameHeadless)->Unit(benchmark::kMicrosecond);

}  // namespace
