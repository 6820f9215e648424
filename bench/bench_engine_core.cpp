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

// The yardstick: a virtual call per object through a vector of pointers, nothing else.
void BM_BareVirtualCalls(benchmark::State& state) {
    struct Base {
        virtual ~Base() = default;
        virtual void Tick() = 0;
    };
    struct Impl : Base {
        int n = 0;
        void Tick() override { benchmark::DoNotOptimize(++n); }
    };
    std::vector<std::unique_ptr<Base>> objs;
    for (int64_t i = 0; i < state.range(0); ++i) objs.push_back(std::make_unique<Impl>());
    for (auto _ : state)
        for (auto& o : objs) o->Tick();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareVirtualCalls)->Arg(1000)->Arg(10000);

}  // namespace
