/*
 * Counts and samples particles after known stretches of the engine's fixed clock, so that
 * emission, lifetime, looping and stopping can be checked as plain arithmetic. Make builds a
 * system whose particles outlast the short runs, and a test adjusts its fields before the first
 * frame. Frames then advance the system, and the particle count, or the particles themselves, show
 * what happened. At 60 frames per second, n frames stand for n/60 seconds.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"

using namespace eng;

namespace {

struct Particles : ::testing::Test {
    Engine engine;  // 60 frames per second on its fixed clock
    // With the default rate of 0 only bursts emit, and the ten-second lifetime makes the count
    // equal to what has been emitted, unless a test sets a shorter life.
    ParticleSystem* Make(std::vector<ParticleBurst> bursts, float rate = 0) {
        GameObject* go = GameObject::Create("fx");
        go->SetActive(false);  // set up before it plays on awake
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->rateOverTime = rate;
        ps->bursts = std::move(bursts);
        ps->startLifetime = 10.0f;
        go->SetActive(true);
        return ps;
    }
};

struct BurstCase {
    const char* what;
    std::vector<ParticleBurst> bursts;
    int frames;
    int expected;
};

TEST_F(Particles, BurstsEmitTheirCountsAtTheirTimes) {
    // A burst is given by its time, count, cycles and interval. After 10 frames, 0.167 s, the
    // bursts at 0, 0.05, 0.1 and 0.15 have fired: 4 * 20 = 80. After 19 frames, 0.317 s, the first
    // has fired 7 times and the one starting at 0.25 twice: 140 + 40.
    const BurstCase cases[] = {
        {"one burst at the start", {{0, 10, 1, 0.01f}}, 1, 10},
        {"repeated every 0.05 s, 4 cycles so far", {{0, 20, 8, 0.05f}}, 10, 80},
        {"repeated 8 times, all done", {{0, 20, 8, 0.05f}}, 40, 160},
        {"two bursts, the later one not yet", {{0, 20, 8, 0.05f}, {0.25f, 20, 8, 0.05f}}, 14, 100},
        {"two bursts, both under way", {{0, 20, 8, 0.05f}, {0.25f, 20, 8, 0.05f}}, 19, 140 + 40},
        {"a late burst", {{0.5f, 7, 1, 0.01f}}, 29, 0},
    };
    for (const BurstCase& c : cases) {
        ParticleSystem* ps = Make(c.bursts);
        engine.RunFrames(static_cast<uint64_t>(c.frames));
        EXPECT_EQ(ps->particleCount(), c.expected) << c.what;
        Destroy(&ps->gameObject());
        engine.RunFrame();
    }
}

TEST_F(Particles, LoopingSystemRepeatsItsBurstsEveryCycleAndRateFillsIn) {
    ParticleSystem* ps = Make({{0, 5, 1, 0.01f}});
    ps->duration = 1.0f;
    engine.RunFrames(150);  // 2.5 s: cycles starting at 0, 1 and 2
    // Three cycles of five, none of which has reached the end of its ten seconds.
    EXPECT_EQ(ps->particleCount(), 15);

    ParticleSystem* rate = Make({}, 30.0f);
    engine.RunFrames(60);
    // Thirty a second for one second, with room for one particle falling on either side of the
    // last frame.
    EXPECT_NEAR(rate->particleCount(), 30, 1);
}

TEST_F(Particles, ParticlesDieAtTheirLifetimeAndTheCapHolds) {
    ParticleSystem* ps = Make({{0, 50, 1, 0.01f}});
    ps->startLifetime = 0.5f;
    // The burst asks for 50, so the excess is dropped at the cap and not emitted later.
    ps->maxParticles = 20;
    engine.RunFrame();
    EXPECT_EQ(ps->particleCount(), 20);
    // 31 more frames are 0.517 s, just past the lifetime of 0.5 s.
    engine.RunFrames(31);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Particles, StopEndsEmissionButNotTheParticlesUnlessCleared) {
    ParticleSystem* ps = Make({}, 60.0f);
    engine.RunFrames(30);
    int before = ps->particleCount();
    ASSERT_GT(before, 0);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    engine.RunFrames(30);
    // The particles live for ten seconds, so an unchanged count means that none were added and
    // none were taken away by stopping.
    EXPECT_EQ(ps->particleCount(), before);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    engine.RunFrames(10);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_GT(ps->particleCount(), 0);
}

TEST_F(Particles, OneShotWithDestroyStopActionRemovesItsObjectWhenDone) {
    ParticleSystem* ps = Make({{0, 12, 1, 0.01f}});
    ps->loop = false;
    ps->duration = 0.2f;
    ps->startLifetime = 0.5f;
    ps->stopAction = ParticleStopAction::Destroy;
    // Turns false once the object is destroyed. The raw ps must not be touched after that, so the
    // last check asks only this pointer.
    ObjectPtr<GameObject> go = &ps->gameObject();
    // 20 frames are 0.33 s, past the duration of 0.2 but within the particles' 0.5. Another 20
    // reach 0.67 s, when the last has died.
    engine.RunFrames(20);
    ASSERT_TRUE(go);
    EXPECT_TRUE(ps->isPlaying()) << "still showing its particles after the duration";
    EXPECT_EQ(ps->particleCount(), 12);
    engine.RunFrames(20);
    EXPECT_FALSE(go);
}

TEST_F(Particles, GravityPullsAndTheSameSeedGivesTheSameParticles) {
    auto run = [&] {
        // Seeding inside the lambda gives both runs the same sequence of random numbers, without
        // which the exact comparison at the end would fail.
        Random::InitState(42);
        ParticleSystem* ps = Make({{0, 8, 1, 0.01f}});
        ps->shape = ParticleShape::Sphere;
        ps->startSpeed = FloatRange(1.0f, 3.0f);
        ps->gravityModifier = 1.0f;
        ps->simulationSpace = ParticleSimulationSpace::World;
        engine.RunFrames(30);
        std::vector<Vector3> out;
        for (const Particle& p : ps->particles()) out.push_back(p.position);
        float meanVy = 0;
        for (const Particle& p : ps->particles()) meanVy += p.velocity.y / 8.0f;
        EXPECT_LT(meanVy, -2.0f);  // half a second of gravity outweighs the spread of starting directions
        Destroy(&ps->gameObject());
        engine.RunFrame();
        return out;
    };
    std::vector<Vector3> first = run(), second = run();
    ASSERT_EQ(first.size(), 8u);
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]);
}

TEST_F(Particles, SizeAndColourFollowTheirCurvesOverLife) {
    ParticleSystem* ps = Make({{0, 1, 1, 0.01f}});
    ps->startLifetime = 1.0f;
    ps->startSize = 2.0f;
    // Falls from 1 at birth to 0 at the end of life and scales the starting size: 2 * 0.5 = 1 at
    // half life.
    ps->sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0);
    ps->colorOverLifetime = Gradient(Color::white(), Color(1, 1, 1, 0));
    engine.RunFrames(31);  // the particle was born in the first frame: half a second old
    ASSERT_EQ(ps->particleCount(), 1);
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(ps->SizeOf(p), 1.0f, 0.01f);
    EXPECT_NEAR(ps->ColorOf(p).a, 0.5f, 0.01f);
}

}  // namespace
