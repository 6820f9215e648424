// One physics step of a match field: the ground, the slanted board with its hole, trigger volumes over
// the board, the hole and the ground, and 8 bags. Measured while the bags fly and land (a whole throw
// cycle of 4 s, averaged) and once they all lie asleep; the same field built on Bullet alone is the
// yardstick (BM_BareBullet...): the ratio of the two is what our physics layer costs.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "../tests/engine/physics/PhysicsScene.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"

namespace {

constexpr float kStep = 1.0f / 60;
// 240 steps of 1/60 s make the 4 s cycle.
constexpr int kCycle = 240;   // steps of a throw: flight, landing, settling
constexpr int kAsleep = 600;  // steps until every bag lies asleep

// Serves both as the registered scene of the throwing benchmark and as a direct call in the
// resting one. BareField repeats these sizes, places and launch speeds by hand, so a change here
// must be made there too or the ratio loses its meaning.
void BuildMatch() {
    physics_scene::BoardSize board;
    physics_scene::Ground();
    physics_scene::Board(10, board);
    // Zones take full sizes, while Bullet's boxes take half extents: the height of 0.8 here is the
    // 0.4 in BareField.
    physics_scene::Zone({0, 0.2f, board.length / 2}, {board.width, 0.8f, board.length}, "BoardZone");
    physics_scene::Zone({0, 0.1f, board.holeZ}, {board.hole, 0.6f, board.hole}, "HoleZone");
    physics_scene::Zone({0, 0.1f, 0}, {12, 0.4f, 12}, "GroundZone");
    for (int i = 0; i < 8; ++i) {
        float f = static_cast<float>(i);
        auto* rb = physics_scene::Bag({-0.35f + 0.1f * f, 0.5f, -3})->GetComponent<eng::Rigidbody>();
        rb->setDrag(1);
        // A force of v * mass / kStep, acting for a single step, changes the velocity by exactly
        // v. Bag 0 leaves with (-0.07, 4.2, 6.6) and bag 7 with (0.07, 4.55, 7.44), so the bags
        // fan out and land at different places.
        rb->AddForce(eng::Vector3{0.02f * (f - 3.5f), 4.2f + 0.05f * f, 6.6f + 0.12f * f} * (rb->mass() / kStep));
    }
}

// The match field on Bullet itself, shaped and configured as our physics layer configures it.
class BareField {
public:
    BareField() {
        world.setGravity({0, -9.81f, 0});
        // Bullet then refreshes the bounding boxes of active objects only, which spares the static
        // ones that Static() puts to sleep.
        world.setForceUpdateAllAabbs(false);
        Static(std::make_unique<btBoxShape>(btVector3(20, 0.5f, 20)), {0, -0.5f, 0}, btQuaternion::getIdentity(), false);
        physics_scene::BoardSize board;
        std::vector<eng::Vector3> vertices;
        std::vector<int> indices;
        physics_scene::BoardMesh(board, vertices, indices);
        for (size_t i = 0; i < indices.size(); i += 3) {
            auto v = [&](size_t k) { return btVector3(vertices[indices[k]].x, vertices[indices[k]].y, vertices[indices[k]].z); };
            mesh.addTriangle(v(i), v(i + 1), v(i + 2));
        }
        // The shape keeps a pointer to the mesh instead of copying it, so all triangles are added
        // first and the mesh has to outlive the shape. Turning by -10 degrees about x raises the
        // end of the board with the larger z.
        Static(std::make_unique<btBvhTriangleMeshShape>(&mesh, true), {0, 0, 0},
               btQuaternion(btVector3(1, 0, 0), btRadians(-10)), false);
        Static(std::make_unique<btBoxShape>(btVector3(board.width / 2, 0.4f, board.length / 2)), {0, 0.2f, board.length / 2},
               btQuaternion::getIdentity(), true);
        Static(std::make_unique<btBoxShape>(btVector3(board.hole / 2, 0.3f, board.hole / 2)), {0, 0.1f, board.holeZ},
               btQuaternion::getIdentity(), true);
        Static(std::make_unique<btBoxShape>(btVector3(6, 0.2f, 6)), {0, 0.1f, 0}, btQuaternion::getIdentity(), true);
        for (int i = 0; i < 8; ++i) {
            const float f = static_cast<float>(i), mass = 0.4f;
            // The second number is the length between the centres of the round ends, so a bag
            // measures 0.14 + 2 * 0.08 = 0.30 along z.
            auto shape = std::make_unique<btCapsuleShapeZ>(0.08f, 0.14f);
            btVector3 inertia;
            shape->calculateLocalInertia(mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
            info.m_friction = 0.8f;
            auto body = std::make_unique<btRigidBody>(info);
            // There is no motion state to supply a starting place, so it is set here, before the
            // body enters the world and its bounding box is computed.
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), {-0.35f + 0.1f * f, 0.5f, -3}));
            body->setSleepingThresholds(0.05f, 0.25f);
            // Bullet multiplies the velocity by (1 - damping)^dt in each step. This damping, about
            // 0.629, makes that factor 1 / (1 + kStep) = 60/61, the counterpart of the drag of 1
            // in BuildMatch. The spin is not damped.
            body->setDamping(1.0f - std::pow(1.0f + kStep, -1.0f / kStep), 0);
            // Continuous collision starts once a bag moves more than 0.04 in a step, which is 2.4
            // per second. Bag 0 leaves at about 7.8, or 0.13 a step, so it is swept in flight. The
            // swept sphere is a little smaller than the capsule's radius of 0.08.
            body->setCcdMotionThreshold(0.04f);
            body->setCcdSweptSphereRadius(0.072f);
            world.addRigidBody(body.get());
            body->applyCentralForce(btVector3(0.02f * (f - 3.5f), 4.2f + 0.05f * f, 6.6f + 0.12f * f) * (mass / kStep));
            // The world and the body hold raw pointers only; these vectors are the owners. The
            // objects live on the heap, so they stay put when a vector grows.
            shapes.push_back(std::move(shape));
            bodies.push_back(std::move(body));
        }
    }
    // The vectors are destroyed before the world, since members go in reverse order, so the world
    // has to let go of every object first.
    ~BareField() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& o : statics) world.removeCollisionObject(o.get());
    }
    // With zero substeps Bullet advances by exactly the time given, in one step, without
    // accumulating or interpolating.
    void Step() { world.stepSimulation(kStep, 0, kStep); }
    // Bullet alone lets some bags creep for long (ours smooths the mesh's seams): put them to sleep where they lie.
    void Sleep() {
        // All bags go to sleep together, because one awake bag would wake those it touches.
        for (auto& b : bodies) {
            b->setLinearVelocity({0, 0, 0});
            b->setAngularVelocity({0, 0, 0});
            b->forceActivationState(ISLAND_SLEEPING);
        }
    }

private:
    void Static(std::unique_ptr<btCollisionShape> shape, btVector3 at, btQuaternion turn, bool trigger) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        object->setWorldTransform(btTransform(turn, at));
        // A trigger still reports its overlaps, but nothing is pushed back by it.
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                  (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        world.addCollisionObject(object.get());
        object->forceActivationState(ISLAND_SLEEPING);
        shapes.push_back(std::move(shape));
        statics.push_back(std::move(object));
    }

    btDefaultCollisionConfiguration configuration;
    // The order of these members matters: the dispatcher takes the address of the configuration,
    // and the world the addresses of all four above it.
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btTriangleMesh mesh;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
};

void BM_BareBulletMatchThrows(benchmark::State& state) {
    std::unique_ptr<BareField> field;
    // Starting at a full cycle makes the first iteration build the field, by the same path as
    // every later throw.
    int steps = kCycle;
    for (auto _ : state) {
        if (steps == kCycle) {
            state.PauseTiming();
            // The old field is freed before the new one is built, so two never exist at once, and
            // neither cost is timed.
            field.reset();
            field = std::make_unique<BareField>();
            steps = 0;
            state.ResumeTiming();
        }
        field->Step();
        ++steps;
    }
}
BENCHMARK(BM_BareBulletMatchThrows);

void BM_BareBulletMatchAtRest(benchmark::State& state) {
    BareField field;
    // The ten seconds of flight and settling stay outside the timing.
    for (int i = 0; i < kAsleep; ++i) field.Step();
    field.Sleep();
    for (auto _ : state) field.Step();
}
BENCHMARK(BM_BareBulletMatchAtRest);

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
        // Steps the physics system directly, so the timed part leaves out the rest of the engine's
        // frame.
        physics.FixedStep(kStep);
        ++steps;
    }
}
BENCHMARK(BM_PhysicsStepMatchThrows);

void BM_PhysicsStepMatchAtRest(benchmark::State& state) {
    eng::Engine engine;
    auto& physics = engine.AddSystem<eng::PhysicsSystem>();
    BuildMatch();
    // Unlike the bare field, nothing is forced to sleep here: the bags have to come to rest by
    // themselves within these steps.
    for (int i = 0; i < kAsleep; ++i) physics.FixedStep(kStep);
    for (auto _ : state) physics.FixedStep(kStep);
}
BENCHMARK(BM_PhysicsStepMatchAtRest);

}  // namespace
