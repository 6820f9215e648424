// Cost of the frame loop itself: objects with a trivial Update, waiting routines, and the bare
// virtual call the per-object overhead is measured against.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

struct Spinner : eng::Component {
    int ticks = 0;
    void Update() override { benchmark::DoNotOptimize(++ticks); }
};

struct Idle : eng::Component {};  // overrides no per-frame hook

void BM_FrameWithUpdatingObjects(benchmark::State& state) {
    eng::Engine engine;
    for (int64_t i = 0; i < state.range(0); ++i) eng::GameObject::Create("o")->AddComponent<Spinner>();
    engine.RunFrame();
    for (auto _ : state) engine.RunFrame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithUpdatingObjects)->Arg(1000)->Arg(10000);

void BM_FrameWithIdleObjects(benchmark::State& state) {
    eng::Engine engine;
    for (int64_t i = 0; i < state.range(0); ++i) eng::GameObject::Create("o")->AddComponent<Idle>();
    engine.RunFrame();
    for (auto _ : state) engine.RunFrame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithIdleObjects)->Arg(10000);

eng::Routine Wait() {
    for (;;) co_await eng::WaitForSeconds(1e9f);
}

void BM_FrameWithWaitingRoutines(benchmark::State& state) {
    eng::Engine engine;
    auto* host = eng::GameObject::Create("host")->AddComponent<Idle>();
    for (int64_t i = 0; i < state.range(0); ++i) host->StartCoroutine(Wait());
    for (auto _ : state) engine.RunFrame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(1000);

eng::Routine EveryFrame(int& n) {
    for (;;) {
        ++n;
        co_await eng::NextFrame();
    }
}

void BM_FrameWithRoutinesResumedEveryFrame(benchmark::State& state) {
    eng::Engine engine;
    int n = 0;
    auto* host = eng::GameObject::Create("host")->AddComponent<Idle>();
    for (int64_t i = 0; i < state.range(0); ++i) host->StartCoroutine(EveryFrame(n));
    for (auto _ : state) engine.RunFrame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithRoutinesResumedEveryFrame)->Arg(1000);

// The yardstick: a virtual call per object through a vector of pointers, nothing else. With a
// spread, each object sits among as many bytes of other allocations as a scene object has around its
// components, so the cache sees the same footprint and the difference is the core's own work.
struct TickBase {
    virtual ~TickBase() = default;
    virtual void Tick() = 0;
};
struct TickImpl : TickBase {
    int n = 0;
    void Tick() override { benchmark::DoNotOptimize(++n); }
};

void BM_BareVirtualCalls(benchmark::State& state) {
    const bool spread = state.range(1) != 0;
    std::vector<std::unique_ptr<TickBase>> objs;
    std::vector<std::unique_ptr<char[]>> padding;
    for (int64_t i = 0; i < state.range(0); ++i) {
        objs.push_back(std::make_unique<TickImpl>());
        if (spread)
            for (int k = 0; k < 6; ++k) padding.push_back(std::make_unique<char[]>(96));
    }
    for (auto _ : state)
        for (auto& o : objs) o->Tick();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareVirtualCalls)->ArgNames({"objects", "spread"})->Args({1000, 0})->Args({10000, 0})->Args({1000, 1})->Args({10000, 1});

}  // namespace
