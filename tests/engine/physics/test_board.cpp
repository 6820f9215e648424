/*
 * Drops, throws and shoots bodies at a slanted or flat board and checks where they end up and what
 * they touch. Each test builds its objects, runs frames of the fixture's engine, one physics step
 * a frame, and then reads the pose from the body or its transform. Order matters: a bag has to be
 * at rest or asleep before the checks on rest and sleep mean anything. The tunnelling cases put
 * one small body through a table of shapes and detection modes.
 */
#include "PhysicsTest.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

using eng::Collider;
using eng::GameObject;
using eng::Rigidbody;
using eng::Vector3;
using physics_test::PhysicsTest;

namespace {

constexpr float kSlant = 10;  // degrees, as a real board

// Asks the physics world rather than the recorded events, so it also answers for a sleeping body.
// The tag tells the board from the bag's own collider and the zone, should the sphere meet those
// too.
bool PlateWithin(Vector3 p, float radius) {
    for (Collider* c : eng::Physics::OverlapSphere(p, radius))
        if (c->gameObject().CompareTag("Plate")) return true;
    return false;
}

TEST_F(PhysicsTest, BagDroppedOnTheSlantedBoardComesToRestOnIt) {
    physics_scene::Board(kSlant);
    GameObject* zone = physics_scene::Zone({0, 0.2f, 1.2f}, {1.2f, 0.8f, 2.4f});
    GameObject* bag = physics_scene::Bag({0.2f, 1.0f, 1.0f});
    auto* rb = bag->GetComponent<Rigidbody>();
    auto* contacts = bag->AddComponent<physics_test::Contacts>();
    engine.RunFrame();
    EXPECT_FALSE(PlateWithin(bag->transform().position(), 0.1f)) << "in the air";

    // The height bound keeps a bag that is slow but still in the air from counting as rested.
    // RunUntil gives -1 when four seconds pass without it, which the next line catches.
    float restedAfter = RunUntil([&] { return rb->velocity().magnitude() < 0.1f && rb->position().y < 0.5f; }, 4);
    ASSERT_GT(restedAfter, 0);
    engine.RunFrames(60);
    EXPECT_LT(rb->velocity().magnitude(), 0.1f) << "and it stays put";
    Vector3 p = bag->transform().position();
    // The board turns about its near edge at the origin, so its surface is at tan(10°) * z. The
    // bag's centre is 0.08 off it at right angles, which is about 0.081 straight up; at z = 1 that
    // makes y about 0.26.
    float surface = std::tan(kSlant * eng::Mathf::Deg2Rad) * p.z;
    EXPECT_NEAR(p.y, surface + 0.08f / std::cos(kSlant * eng::Mathf::Deg2Rad), 0.02f) << "lying on the board";
    EXPECT_GT(p.z, 0.5f);
    EXPECT_TRUE(PlateWithin(p, 0.1f));

    ASSERT_GT(RunUntil([&] { return rb->IsSleeping(); }, 4), 0);
    // Drops what was heard during the landing, so that ten frames must give exactly ten stays.
    contacts->triggers.clear();
    engine.RunFrames(10);
    EXPECT_EQ(contacts->triggers, std::vector<std::string>(10, "stay Zone")) << "asleep in the zone, still in it";

    // The zone moved away by code leaves the sleeping bag behind.
    contacts->triggers.clear();
    zone->transform().setPosition({0, 0.2f, 20});
    engine.RunFrames(10);
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_EQ(contacts->triggers, std::vector<std::string>{"exit Zone"});
}

TEST_F(PhysicsTest, BagDroppedOverTheHoleFallsThrough) {
    physics_scene::BoardSize size;
    physics_scene::Board(0, size);
    GameObject* bag = physics_scene::Bag({0, 0.6f, size.holeZ});
    engine.RunFrames(60);
    EXPECT_LT(bag->transform().position().y, -1.0f);
    // The same x as the hole, but over the near row of quads, which reaches from z = 0 to 1.65.
    GameObject* beside = physics_scene::Bag({0, 0.6f, 0.6f}, "Beside");
    engine.RunFrames(60);
    EXPECT_NEAR(beside->transform().position().y, 0.08f, 0.02f) << "the plate around the hole holds";
}

TEST_F(PhysicsTest, TheSameThrowInAFreshSceneEndsInTheSamePlace) {
    Rigidbody* rb = nullptr;
    engine.RegisterScene("Match", [&] {
        physics_scene::Ground();
        physics_scene::Board(kSlant);
        // Centres 0.8 apart and zones 0.8 deep, so they join end to end from z = 0.2 to 2.6.
        for (int i = 0; i < 3; ++i) physics_scene::Zone({0, 0.2f, 0.6f + 0.8f * i}, {1.2f, 0.6f, 0.8f});
        GameObject* resting = physics_scene::Bag({-0.3f, 0.5f, 1.2f}, "Resting");
        resting->transform().setRotation(eng::Quaternion::Euler(0, 30, 0));
        rb = physics_scene::Bag({0.05f, 0.5f, -3})->GetComponent<Rigidbody>();
        rb->setDrag(1);
        // A force of v * m * 60 over a step of 1/60 s changes the velocity by v, so the bag sets
        // off at 6.5 m/s along z before drag.
        rb->AddForce(Vector3{0.05f, 4.2f, 6.5f} * (rb->mass() * 60));  // one step of push, as a throw is
    });
    std::vector<Vector3> ends;
    for (int run = 0; run < 2; ++run) {
        engine.LoadScene("Match");
        engine.RunFrames(240);
        // Building the scene points rb at a new body, so each end is noted before the next load.
        ends.push_back(rb->position());
    }
    // Without this, two throws falling short at the same spot would pass the exact comparisons
    // below.
    EXPECT_GT(ends[0].z, 0.2f) << "the throw reached the board";
    EXPECT_EQ(ends[0].x, ends[1].x);
    EXPECT_EQ(ends[0].y, ends[1].y);
    EXPECT_EQ(ends[0].z, ends[1].z);
}

struct TunnelCase {
    eng::CollisionDetectionMode mode;
    bool mesh;
    int spheres;  // two make a compound body
    bool passesThrough;
};

// gtest wants names that are unique and made of letters and digits, as in ContinuousMesh2.
std::string TunnelName(const ::testing::TestParamInfo<TunnelCase>& info) {
    const TunnelCase& c = info.param;
    return std::string(c.mode == eng::CollisionDetectionMode::Continuous ? "Continuous" : "Discrete") +
           (c.mesh ? "Mesh" : "Box") + std::to_string(c.spheres);
}

class Tunnelling : public PhysicsTest, public ::testing::WithParamInterface<TunnelCase> {};

TEST_P(Tunnelling, ContinuousDetectionStopsASmallFastBodyAtAThinBoard) {
    if (GetParam().mesh) {
        physics_scene::Board(0);
    } else {
        GameObject* plank = GameObject::Create("Plank");
        // The plank's top lies at y = 0, as the flat board's does, and its underside at -0.02.
        plank->AddComponent<eng::BoxCollider>(Vector3{2, 0.02f, 2})->setCenter({0, -0.01f, 1});
    }
    GameObject* pellet = GameObject::Create("Pellet");
    pellet->transform().setPosition({0.3f, 1.4f, 1});
    for (int i = 0; i < GetParam().spheres; ++i)
        pellet->AddComponent<eng::SphereCollider>(0.02f, Vector3{0.015f * static_cast<float>(i), 0, 0});
    auto* rb = pellet->AddComponent<Rigidbody>();
    rb->setMass(0.05f);
    rb->setCollisionDetectionMode(GetParam().mode);
    rb->setVelocity({0, -90, 0});  // 1.5 m a step: from 1.4 the next pose is under the board
    engine.RunFrames(20);
    // A stopped pellet stays about its radius above 0, while one that got through is at -0.1 or
    // lower after the first step, so -0.05 tells them apart.
    EXPECT_EQ(rb->position().y < -0.05f, GetParam().passesThrough) << "y " << rb->position().y;
}

// Each shape runs in both modes from the same start and speed. The discrete row shows that the
// body would get through, so the stop in the continuous row is due to the mode.
INSTANTIATE_TEST_SUITE_P(
    Physics, Tunnelling,
    ::testing::Values(TunnelCase{eng::CollisionDetectionMode::Discrete, false, 1, true},
                      TunnelCase{eng::CollisionDetectionMode::Continuous, false, 1, false},
                      TunnelCase{eng::CollisionDetectionMode::Discrete, true, 1, true},
                      TunnelCase{eng::CollisionDetectionMode::Continuous, true, 1, false},
                      TunnelCase{eng::CollisionDetectionMode::Discrete, true, 2, true},
                      TunnelCase{eng::CollisionDetectionMode::Continuous, true, 2, false}),
    TunnelName);

}  // namespace
