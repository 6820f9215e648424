// Cost of one frame of the tween system with many tweens running: plain values, transform moves,
// and punches inside looping sequences (the idle bounce of every menu button).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Endless yoyo loops keep every tween running however long the benchmark takes.
void Report(benchmark::State& state, int64_t tweens) {
    // Items per second counts tween updates. The inverted rate gives the time for one tween in one
    // frame: 1000 tweens stepped in 50 microseconds show as 50 ns.
    state.SetItemsProcessed(state.iterations() * tweens);
    state.counters["per_tween"] =
        benchmark::Counter(static_cast<double>(tweens), benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}

void BM_FloatTweens(benchmark::State& state) {
    eng::Engine engine;
    auto& system = eng::TweenSystem::Of(engine);
    // Sized once and never grown, because each tween's getter and setter hold a reference to their
    // element.
    std::vector<float> values(static_cast<size_t>(state.range(0)));
    for (float& v : values)
        eng::Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f)->SetLoops(-1, eng::LoopType::Yoyo);
    // One step before the timing keeps the tweens' first update out of the measured frames.
    system.Step(kFrame, kFrame);
    for (auto _ : state) system.Step(kFrame, kFrame);
    benchmark::DoNotOptimize(values.data());
    Report(state, state.range(0));
}
BENCHMARK(BM_FloatTweens)->Arg(1000);

void BM_TransformMoves(benchmark::State& state) {
    eng::Engine engine;
    auto& system = eng::TweenSystem::Of(engine);
    for (int64_t i = 0; i < state.range(0); ++i) {
        eng::GameObject* go = eng::GameObject::Create("o");
        // Each tween has an object of its own, so the cost includes writing to that many separate
        // transforms.
        eng::Tweens::LocalMove(go->transform(), {1, 2, 3}, 1.0f)->SetLoops(-1, eng::LoopType::Yoyo);
    }
    system.Step(kFrame, kFrame);
    for (auto _ : state) system.Step(kFrame, kFrame);
    Report(state, state.range(0));
}
BENCHMARK(BM_TransformMoves)->Arg(1000);

void BM_PunchSequences(benchmark::State& state) {
    eng::Engine engine;
    auto& system = eng::TweenSystem::Of(engine);
    for (int64_t i = 0; i < state.range(0); ++i) {
        eng::GameObject* go = eng::GameObject::Create("button");
        auto s = eng::Tweens::Sequence();
        // One round is a punch of 1 s and a pause of 1 s, 120 frames in all. The sequences start
        // together, so about 60 frames in which all of them punch alternate with about 60 in which
        // all wait, and the result is the average of both. A run much shorter than a round would
        // show mostly the punching half.
        s->Append(eng::Tweens::PunchScale(go->transform(), {0.1f, 0.1f, 0.1f}, 1.0f, 10, 0.6f)).AppendInterval(1.0f);
        s->SetLoops(-1);
    }
    system.Step(kFrame, kFrame);
    for (auto _ : state) system.Step(kFrame, kFrame);
    Report(state, state.range(0));
}
BENCHMARK(BM_PunchSequences)->Arg(1000);

}  // namespace
