/*
 * Checks how a single body answers pushes, drag, constraints, kinematic mode and sleep. Most tests
 * set a property or add a force, run a known number of frames and compare velocity or position
 * with the sum done by hand. A force is gathered until the next physics step and used up there, so
 * both the number of steps and the place of a push between frames decide the result. Sleep changes
 * and raycasts are also checked between frames.
 */
#include "PhysicsTest.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

using eng::ForceMode;
using eng::GameObject;
using eng::Rigidbody;
using eng::RigidbodyConstraints;
using eng::Vector3;
using physics_test::PhysicsTest;

namespace {

// A weightless ball in empty space.
Rigidbody* FloatingBall(float mass) {
    GameObject* go = GameObject::Create("Ball");
    go->AddComponent<eng::SphereCollider>(0.1f);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->setMass(mass);
    rb->setUseGravity(false);
    rb->setAngularDrag(0);
    return rb;
}

struct ModeCase {
    ForceMode mode;
    float expectedDv;  // for a push of 6 on a 2 kg body, one 1/60 s step
};

// The names are picked by the mode's number, so their order has to follow the enum, and a new mode
// needs a name here.
std::string ModeName(const ::testing::TestParamInfo<ModeCase>& info) {
    static const char* const names[] = {"Force", "Acceleration", "Impulse", "VelocityChange"};
    return names[static_cast<int>(info.param.mode)];
}

class ForceModes : public PhysicsTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ForceModes, OnePushChangesVelocityByItsMeaning) {
    Rigidbody* rb = FloatingBall(2);
    engine.RunFrame();
    rb->AddForce({6, 0, 0}, GetParam().mode);
    engine.RunFrame();
    EXPECT_NEAR(rb->velocity().x, GetParam().expectedDv, 1e-5f);
    engine.RunFrame();
    EXPECT_NEAR(rb->velocity().x, GetParam().expectedDv, 1e-5f) << "a push acts once";
    // Two steps have moved the body at the new speed, so the velocity changes before the position
    // within a step. An impulse of 6 on 2 kg gives 3 m/s and so 0.1 m.
    EXPECT_NEAR(rb->position().x, GetParam().expectedDv * 2 / 60.0f, 1e-5f);
}

// Force and Acceleration are spread over the step of 1/60 s, and Force and Impulse are divided by
// the mass. The changes are thus 0.05, 0.1, 3 and 6 m/s.
INSTANTIATE_TEST_SUITE_P(Physics, ForceModes,
                         ::testing::Values(ModeCase{ForceMode::Force, 6.0f / 60 / 2},
                                           ModeCase{ForceMode::Acceleration, 6.0f / 60},
                                           ModeCase{ForceMode::Impulse, 6.0f / 2},
                                           ModeCase{ForceMode::VelocityChange, 6.0f}),
                         ModeName);

TEST_F(PhysicsTest, ContinuousForceWaitsForTheNextStepWhenAFrameRunsNone) {
    eng::Time::setFixedDeltaTime(1.0f / 30);  // a step every other frame
    Rigidbody* rb = FloatingBall(2);
    // Two frames make one step, so after this pair the next frame is one without a step.
    engine.RunFrame();
    engine.RunFrame();  // the step of this pair of frames
    rb->AddForce({6, 0, 0});
    engine.RunFrame();
    EXPECT_EQ(rb->velocity().x, 0) << "no step ran, nothing happened yet";
    engine.RunFrame();
    // The waiting push acts over the whole step of 1/30 s: 6 / 2 / 30 = 0.1 m/s. The two frames
    // after it bring one more step, which must add nothing.
    EXPECT_NEAR(rb->velocity().x, 6.0f / 30 / 2, 1e-5f);
    engine.RunFrames(2);
    EXPECT_NEAR(rb->velocity().x, 6.0f / 30 / 2, 1e-5f);
}

TEST_F(PhysicsTest, DragScalesVelocityEveryStep) {
    Rigidbody* rb = FloatingBall(1);
    rb->setDrag(3);
    rb->setVelocity({0, 0, 4});
    engine.RunFrames(2);
    // Each step divides the velocity by 1 + drag * dt, here 1.05, so 4 becomes about 3.628.
    // Multiplying by 1 - 0.05 instead would give 3.61, which the tolerance does not let pass.
    EXPECT_NEAR(rb->velocity().z, 4 / std::pow(1 + 3 / 60.0f, 2.0f), 1e-4f);
}

TEST_F(PhysicsTest, FrozenXStopsSidewaysMotionFromThenOn) {
    physics_scene::Ground();
    GameObject* bag = physics_scene::Bag({0, 0.08f, 0});
    auto* rb = bag->GetComponent<Rigidbody>();
    rb->setVelocity({2, 0, 0});
    engine.RunFrames(10);
    float x = rb->position().x;
    ASSERT_GT(x, 0.1f);
    // Added to the constraints already set, which would be lost if the new one were assigned
    // alone.
    rb->setConstraints(rb->constraints() | RigidbodyConstraints::FreezePositionX);
    for (int i = 0; i < 60; ++i) {
        rb->AddForce({40, 0, 10});
        engine.RunFrame();
    }
    EXPECT_FLOAT_EQ(rb->position().x, x);
    // The speed the bag had before the freeze has to go too, not just the effect of the new
    // pushes.
    EXPECT_FLOAT_EQ(rb->velocity().x, 0);
    EXPECT_GT(rb->position().z, 0.5f) << "the other axes still move";
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndIgnoresForces) {
    GameObject* paddle = GameObject::Create("Paddle");
    paddle->AddComponent<eng::BoxCollider>(Vector3{1, 0.2f, 1});
    auto* rb = paddle->AddComponent<Rigidbody>();
    rb->setIsKinematic(true);
    rb->AddForce({0, 100, 0});
    engine.RunFrames(5);
    EXPECT_EQ(rb->position(), Vector3::zero()) << "no gravity, no force";

    paddle->transform().setPosition({3, 0, 0});
    eng::RaycastHit hit;
    // No frame runs after the move, so the query itself must see the new pose. The box's top is at
    // 0.1, and a ray from y = 5 meets it after 4.9.
    ASSERT_TRUE(eng::Physics::Raycast({3, 5, 0}, Vector3::down(), 10, hit));
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_NEAR(hit.distance, 4.9f, 1e-3f);
}

TEST_F(PhysicsTest, RestingBodyFallsAsleepAndWakesWhenPushed) {
    physics_scene::Ground();
    auto* rb = physics_scene::Bag({0, 0.3f, 0})->GetComponent<Rigidbody>();
    EXPECT_GT(RunUntil([&] { return rb->IsSleeping(); }, 5), 0);
    EXPECT_EQ(rb->velocity(), Vector3::zero());
    rb->AddForce({0, 0, 1}, ForceMode::VelocityChange);
    // The push wakes the body at once, before any step has run.
    EXPECT_FALSE(rb->IsSleeping());
    engine.RunFrame();
    EXPECT_GT(rb->position().z, 0.0f);
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    rb->WakeUp();
    EXPECT_FALSE(rb->IsSleeping());
}

}  // namespace
