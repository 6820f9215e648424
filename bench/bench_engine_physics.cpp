// One physics step of a match field: the ground, the slanted board with its hole, trigger volumes over
// the board, the hole and the ground, and 8 bags. Measured while the bags fly and land (a whole throw
// cycle of 4 s, averaged) and once they all lie asleep.
#include <benchmark/benchmark.h>

#include "../tests/engine/physics/PhysicsScene.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"

namespace {

constexpr float kStep = 1.0f / 60;
constexpr int kCycle = 240;   // steps of a throw: flight, landing, settling
constexpr int kAsleep = 600;  // steps until every bag lies asleep

void BuildMatch() {
    physics_scene::BoardSize board;
    physics_scene::Ground();
    physics_scene::Board(10, board);
    physics_scene::Zone({0, 0.2f, board.length / 2}, {board.width, 0.8f, board.length}, "BoardZone");
    physics_scene::Zone({0, 0.1f, board.holeZ}, {board.hole, 0.6f, board.hole}, "HoleZone");
    physics_scene::Zone({0, 0.1f, 0}, {12, 0.4f, 12}, "GroundZone");
    for (int i = 0; i < 8; ++i) {
        float f = static_cast<float>(i);
        auto* rb = physics_scene::Bag({-0.35f + 0.1f * f, 0.5f, -3})->GetComponent<eng::Rigidbody>();
        rb->setDrag(1);
        rb->AddForce(eng::Vector3{0.02f * (f - 3.5f), 4.2f + 0.05f * f, 6.6f + 0.12f * f} * (rb->mass() / kStep));
    }
}

void BM_PhysicsStepMatchThrows(benchmark::State& state) {
    eng::Engine engine;
    auto& physics = engine.AddSystem<eng::PhysicsSystem>();
    engine.RegisterScene("Match", BuildMatch);
    int steps = kCycle;
    for (auto _ : state) {
        if (steps == kCycle) {
            state.PauseTiming();
            engine.LoadScene("Match");
            engine.RunFrame();
            steps = 0;
            state.ResumeTiming();
        }
        physics.FixedStep(kStep);
        ++steps;
    }
}
BENCHMARK(BM_PhysicsStepMatchThrows);

void BM_PhysicsStepMatchAtRest(benchmark::State& state) {
    eng::Engine engine;
    auto& physics = engine.AddSystem<eng::PhysicsSystem>();
    BuildMatch();
    for (int i = 0; i < kAsleep; ++i) physics.FixedStep(kStep);
    for (auto _ : state) physics.FixedStep(kStep);
}
BENCHMARK(BM_PhysicsStepMatchAtRest);

}  // namespace
