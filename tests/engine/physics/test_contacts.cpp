/*
 * Checks which collisions and triggers objects hear of, in which step and how often, and what the
 * shapes and materials behind them do. Most tests put a recording component on one or both sides
 * of a pair, run frames and compare the recorded lists with distances worked out by hand. Where
 * single steps matter, the list is cleared before each frame, so it holds just that step's events.
 * The separation table needs no engine and calls the zone's distance function directly.
 */
#include "PhysicsTest.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ZoneDispatcher.h"

using eng::Collider;
using eng::GameObject;
using eng::Rigidbody;
using eng::Vector3;
using physics_test::Contacts;
using physics_test::PhysicsTest;

namespace {

TEST_F(PhysicsTest, CollisionBeginsOncePerNewPairWithWhatWasHitAndWhere) {
    GameObject* ground = physics_scene::Ground();
    GameObject* bag = physics_scene::Bag({0, 0.5f, 0});
    auto* onBag = bag->AddComponent<Contacts>();
    auto* onGround = ground->AddComponent<Contacts>();
    // The fall takes about 18 frames; the others are spent lying on the ground, where a pair
    // reported again would show up as a second collision.
    engine.RunFrames(90);

    ASSERT_EQ(onBag->collisions.size(), 1u);
    // This refers into the recorder's list, which may move its elements when another collision is
    // added, so use it only before more frames run.
    const eng::Collision& hit = onBag->collisions[0];
    EXPECT_EQ(hit.gameObject, ground);
    EXPECT_EQ(hit.collider, ground->GetComponent<Collider>());
    // The ground has a collider but no Rigidbody, hence the null.
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_NEAR(hit.contacts[0].point.y, 0, 0.03f);
    EXPECT_GT(hit.contacts[0].normal.y, 0.9f) << "from the ground towards the bag";
    // The bag falls from 0.5 until its centre is a radius above the ground, 0.42 m, and so lands
    // at about 2.87 m/s. The value is the other side's velocity less one's own: positive on the
    // bag, negative on the ground.
    EXPECT_NEAR(hit.relativeVelocity.y, std::sqrt(2 * 9.81f * 0.42f), 0.3f) << "the ground rushing up at the bag";

    ASSERT_EQ(onGround->collisions.size(), 1u);
    EXPECT_EQ(onGround->collisions[0].gameObject, bag);
    EXPECT_EQ(onGround->collisions[0].rigidbody, bag->GetComponent<Rigidbody>());
    EXPECT_LT(onGround->collisions[0].contacts[0].normal.y, -0.9f);
    EXPECT_LT(onGround->collisions[0].relativeVelocity.y, -2.0f);

    // A second bag falling on the first is a new pair; the first bag's old pair stays quiet.
    GameObject* second = physics_scene::Bag({0, 0.3f, 0}, "Second");
    // Turned to lie across the first bag. That one's top is at 0.16 and this one's underside at
    // 0.22, so they start apart and meet by falling.
    second->transform().setRotation(eng::Quaternion::Euler(0, 90, 0));
    engine.RunFrames(90);
    EXPECT_EQ(onBag->CollisionsWith("Second"), 1);
    EXPECT_EQ(onBag->CollisionsWith("Ground"), 1);
}

TEST_F(PhysicsTest, CollidersOfChildrenAreTheBodysShapeAndReportToItsObject) {
    physics_scene::Ground();
    GameObject* root = GameObject::Create("Bag");
    auto* rb = root->AddComponent<Rigidbody>();
    auto* onRoot = root->AddComponent<Contacts>();
    GameObject* model = GameObject::Create("Model", &root->transform());
    model->transform().setLocalPosition({0.5f, 0, 0});
    // This collider sits on the child, while the Rigidbody is on the root. The two boxes are 0.5 m
    // apart and do not overlap, so each meets the ground by itself.
    auto* part = model->AddComponent<eng::BoxCollider>(Vector3{0.2f, 0.2f, 0.2f});
    root->AddComponent<eng::BoxCollider>(Vector3{0.2f, 0.2f, 0.2f});
    root->transform().setPosition({0, 1, 0});

    engine.RunFrames(120);
    EXPECT_NEAR(rb->position().y, 0.1f, 0.02f) << "both boxes carry the body";
    EXPECT_NEAR(model->transform().position().y, 0.1f, 0.02f);
    EXPECT_EQ(onRoot->CollisionsWith("Ground"), 2) << "one pair per collider";

    // The sphere stays inside the child's box: 0.05 against a half size of 0.1. The ground is 0.1
    // below its centre and the root's box 0.4 to the side, so one collider is the right answer.
    auto found = eng::Physics::OverlapSphere(model->transform().position(), 0.05f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], part);
    eng::RaycastHit hit;
    ASSERT_TRUE(eng::Physics::Raycast(model->transform().position() + Vector3{0, 2, 0}, Vector3::down(), 5, hit));
    EXPECT_EQ(hit.collider, part);
    // The hit names the child's collider but the root's body; the child has no body of its own.
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_NEAR(hit.point.y, 0.2f, 0.02f);
}

// Scenery and sleeping bodies keep the boxes the broadphase last had of them, so whatever code moves
// must be met at its new place however long it stood still before.
TEST_F(PhysicsTest, SceneryAndSleepersLongAtRestAreMetWhereCodeMovesThem) {
    physics_scene::Ground();
    GameObject* ledge = GameObject::Create("Ledge");
    ledge->transform().setPosition({0, 1, 0});
    ledge->AddComponent<eng::BoxCollider>(Vector3{1, 0.2f, 1});
    GameObject* sleeper = physics_scene::Bag({3, 0.1f, 0}, "Sleeper");
    auto* sleeperBody = sleeper->GetComponent<Rigidbody>();
    ASSERT_GT(RunUntil([&] { return sleeperBody->IsSleeping(); }, 5), 0);
    // Two more seconds of stillness after falling asleep, so that nothing has moved for long when
    // the code below moves both.
    engine.RunFrames(120);

    ledge->transform().setPosition({-3, 1, 0});
    sleeper->transform().setPosition({6, 0.1f, 0});
    // The bags are placed only after the moves, so each one falls onto the new layout from the
    // start.
    GameObject* onLedge = physics_scene::Bag({-3, 1.4f, 0}, "OnLedge");
    GameObject* onSleeper = physics_scene::Bag({6, 0.5f, 0}, "OnSleeper");
    GameObject* whereLedgeWas = physics_scene::Bag({0, 1.4f, 0}, "WhereLedgeWas");
    auto* hits = onSleeper->AddComponent<Contacts>();
    engine.RunFrames(120);

    // The ledge's centre is at y = 1 and its top at 1.1; the bag's radius of 0.08 makes 1.18.
    EXPECT_NEAR(onLedge->transform().position().y, 1.18f, 0.05f) << "rests on the ledge where it is now";
    EXPECT_LT(whereLedgeWas->transform().position().y, 0.2f) << "falls to the ground where the ledge was";
    EXPECT_EQ(hits->CollisionsWith("Sleeper"), 1) << "lands on the sleeper where it was put";
    // On top of the sleeper the centre is two radii above the sleeper's own, about 0.24; beside it
    // on the ground it would be 0.08.
    EXPECT_GT(onSleeper->transform().position().y, 0.2f);
}

TEST_F(PhysicsTest, TriggerEntersOnceStaysEveryStepAndExitsOnce) {
    eng::Time::setFixedDeltaTime(1.0f / 120);  // two steps a frame
    // Half of 0.5 plus the ball's radius of 0.1 makes them overlap while the ball's x is between
    // -0.35 and 0.35. At 2.5 cm a step that is about 28 steps.
    GameObject* zone = physics_scene::Zone({0, 0, 0}, {0.5f, 0.5f, 0.5f});
    auto* inZone = zone->AddComponent<Contacts>();
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().setPosition({-1, 0, 0});
    ball->AddComponent<eng::SphereCollider>(0.1f);
    auto* onBall = ball->AddComponent<Contacts>();
    auto* rb = ball->AddComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setVelocity({3, 0, 0});
    engine.RunFrames(60);

    // Guards front() and back() below, which must not be called on an empty list.
    ASSERT_GE(onBall->triggers.size(), 3u);
    EXPECT_EQ(onBall->triggers.front(), "enter Zone");
    EXPECT_EQ(onBall->triggers.back(), "exit Zone");
    long stays = std::count(onBall->triggers.begin(), onBall->triggers.end(), "stay Zone");
    // All the other entries are one enter and one exit, so the ball was neither lost nor found
    // again on its way through.
    EXPECT_EQ(stays + 2, static_cast<long>(onBall->triggers.size()));
    // Inside for 0.7 m (the zone and the ball) at 3 m/s, 120 steps a second.
    EXPECT_NEAR(static_cast<float>(stays), 0.7f / 3 * 120, 3);
    EXPECT_EQ(inZone->triggers.front(), "enter Ball");
    // Both sides hear of the same steps, each under the other's name.
    EXPECT_EQ(inZone->triggers.size(), onBall->triggers.size());
    EXPECT_TRUE(onBall->collisions.empty()) << "a trigger is not a collision";
    EXPECT_NEAR(rb->velocity().x, 3, 1e-4f) << "nor does it push";
}

TEST_F(PhysicsTest, ABagLyingOrCreepingInsideALargeZoneIsInItEveryStepUntilItLeaves) {
    physics_scene::Ground();
    // Reaches from y = -0.1 to 2.1 and from x = -3 to 3, so the bag starts inside it and also lies
    // inside it on the ground.
    physics_scene::Zone({0, 1, 0}, {6, 2.2f, 6});
    GameObject* bag = physics_scene::Bag({0, 0.4f, 0});
    auto* onBag = bag->AddComponent<Contacts>();
    auto* rb = bag->GetComponent<Rigidbody>();
    // Dropped, landed, lying still until it falls asleep: one stay in every step after the enter.
    for (int step = 0; step < 200; ++step) {
        engine.RunFrame();
        if (onBag->triggers.empty()) continue;
        ASSERT_EQ(onBag->triggers.front(), "enter Zone");
        // Stays plus one enter make up the whole list. An exit, a second enter, or two stays too
        // many in place of them would break the sum or the first entry.
        ASSERT_EQ(onBag->triggers.size(), static_cast<size_t>(std::count(onBag->triggers.begin(), onBag->triggers.end(), "stay Zone") + 1));
    }
    ASSERT_FALSE(onBag->triggers.empty());
    size_t heard = onBag->triggers.size();
    engine.RunFrame();
    EXPECT_EQ(onBag->triggers.size(), heard + 1) << "asleep, it is still inside";

    // Floating, it creeps out over the zone's side: inside in every step until its far side has left.
    rb->setUseGravity(false);
    // Still inside, 0.28 m short of the place where the bag's far side leaves. At 0.08 m/s that
    // takes about 210 steps, within the 300 allowed below.
    rb->setPosition({2.8f, 1, 0});
    rb->setVelocity({0.08f, 0, 0});
    // The events of the jump itself are thrown away with the clear, so the loop starts with the
    // bag already creeping.
    engine.RunFrame();
    onBag->triggers.clear();
    // Zero stands for not having left yet. The exit comes near x = 3, so it cannot be taken for
    // zero, and if no exit comes the last check fails.
    float leftAt = 0;
    for (int step = 0; step < 300 && leftAt == 0; ++step) {
        engine.RunFrame();
        ASSERT_FALSE(onBag->triggers.empty()) << "step " << step;
        if (onBag->triggers.back() == "exit Zone") leftAt = rb->position().x;
        else ASSERT_EQ(onBag->triggers.back(), "stay Zone") << "step " << step;
        onBag->triggers.clear();
    }
    EXPECT_NEAR(leftAt, 3 + 0.08f, 0.02f) << "the zone's side and the bag's radius";
}

// While everything sleeps the contacts stand as they were; what code changes is heard at once.
TEST_F(PhysicsTest, WhileAllSleepsItsPairsStandUntilSomethingChanges) {
    physics_scene::Ground();
    // Fills y = 0 to 1 above the ground, so the bag at its rest height of 0.08 lies inside.
    GameObject* zone = physics_scene::Zone({0, 0.5f, 0}, {2, 1, 2});
    GameObject* bag = physics_scene::Bag({0, 0.3f, 0});
    auto* onBag = bag->AddComponent<Contacts>();
    auto* rb = bag->GetComponent<Rigidbody>();
    ASSERT_GT(RunUntil([&] { return rb->IsSleeping(); }, 5), 0);
    for (int step = 0; step < 30; ++step) {
        onBag->triggers.clear();
        engine.RunFrame();
        ASSERT_EQ(onBag->triggers, std::vector<std::string>{"stay Zone"}) << "step " << step;
    }

    onBag->triggers.clear();
    zone->GetComponent<Collider>()->setEnabled(false);
    engine.RunFrame();
    // The exit comes in the first step after disabling, with no stay beside it, although the bag
    // was asleep.
    EXPECT_EQ(onBag->triggers, std::vector<std::string>{"exit Zone"});

    GameObject* second = physics_scene::Bag({0, 0.6f, 0}, "Second");
    // Lies across the sleeping bag, so the two cross instead of balancing along their lengths.
    second->transform().setRotation(eng::Quaternion::Euler(0, 90, 0));
    engine.RunFrames(60);
    EXPECT_EQ(onBag->CollisionsWith("Second"), 1) << "woken by the bag that fell on it";
}

TEST_F(PhysicsTest, AFastBagIsInATurnedZoneInEveryStepItOverlapsIt) {
    GameObject* zone = physics_scene::Zone({0, 1, 0}, {2, 1, 2});
    zone->transform().setRotation(eng::Quaternion::Euler(0, 45, 0));
    GameObject* bag = physics_scene::Bag({-3, 1, 0});
    auto* onBag = bag->AddComponent<Contacts>();
    auto* rb = bag->GetComponent<Rigidbody>();
    rb->setUseGravity(false);
    // With no gravity and no drag the bag keeps its height and its 3 m/s, which the distances
    // below rely on.
    rb->setDrag(0);
    rb->setVelocity({3, 0, 0});  // 5 cm a step
    float enteredAt = 0, leftAt = 0;
    int stays = 0;
    // 150 steps of 5 cm are 7.5 m, from x = -3 to 4.5, well past both corners of the zone.
    for (int step = 0; step < 150; ++step) {
        onBag->triggers.clear();
        engine.RunFrame();
        for (const std::string& t : onBag->triggers) {
            if (t == "enter Zone") enteredAt = rb->position().x;
            else if (t == "exit Zone") leftAt = rb->position().x;
            else ++stays;
        }
    }
    // The zone turned half a right angle puts a corner sqrt(2) m out along x; the bag, lying across
    // its way, touches the corner a radius before its centre gets there.
    const float reach = std::sqrt(2.0f) + 0.08f;
    // Events are noted at the position after the step, so they may be up to one step of 5 cm late;
    // 0.06 leaves room for that.
    EXPECT_NEAR(enteredAt, -reach, 0.06f);
    EXPECT_NEAR(leftAt, reach, 0.06f);
    // The way through is about 2.99 m, or 60 steps. The enter takes the place of one stay, which
    // the tolerance of 2 covers.
    EXPECT_NEAR(static_cast<float>(stays), 2 * reach / 0.05f, 2);
}

struct SeparationCase {
    const char* what;
    Vector3 a, b;
    float expected;  // for a unit cube's half extents and a radius of 0.1
};

// Below zero means overlap. A core that touches the box anywhere gives -0.1, the bare radius,
// however deep it runs. Across a corner, the line x + y = 3 passes the box edge at (1, 1) at a
// distance of 1 / sqrt(2), about 0.707, which less the radius is 0.607.
TEST(ZoneSeparation, IsTheCapsulesCoreToTheBoxLessItsRadius) {
    const SeparationCase cases[] = {
        {"inside", {0, 0, 0}, {0.1f, 0, 0}, -0.1f},
        {"through, both ends out", {-2, 0.5f, 0}, {2, 0.5f, 0}, -0.1f},
        {"beside a face", {2, 0, -0.5f}, {2, 0, 0.5f}, 0.9f},
        {"end on", {0, 3, 0}, {0, 5, 0}, 1.9f},
        {"a point", {0, 3, 0}, {0, 3, 0}, 1.9f},
        {"across a corner", {3, 0, 0.2f}, {0, 3, 0.2f}, std::sqrt(0.5f) - 0.1f},
        {"along an edge", {2, 2, -3}, {2, 2, 3}, std::sqrt(2.0f) - 0.1f},
        {"slanting beside a face", {2, -2, 0}, {2, 2, 1.5f}, 0.9f},
    };
    for (const SeparationCase& c : cases) {
        const float s = eng::ZoneDispatcher::Separation({c.a.x, c.a.y, c.a.z}, {c.b.x, c.b.y, c.b.z}, 0.1f, {1, 1, 1});
        EXPECT_NEAR(s, c.expected, 1e-5f) << c.what;
    }
}

TEST_F(PhysicsTest, HandlersMayDestroyAndDisableWhatTheyTouch) {
    GameObject* ground = physics_scene::Ground();
    GameObject* a = physics_scene::Bag({0, 0.3f, 0}, "A");
    GameObject* b = physics_scene::Bag({1, 0.3f, 0}, "B");
    GameObject* c = physics_scene::Bag({2, 0.3f, 0}, "C");
    auto* onGround = ground->AddComponent<Contacts>();
    auto* onA = a->AddComponent<Contacts>();
    b->AddComponent<Contacts>();
    // Runs inside RunFrame, in the midst of the callbacks. It removes its own object, a bag that
    // lands in the same step, and the ground which all three bags touch.
    onA->onCollision = [&](const eng::Collision&) {
        eng::Destroy(a);
        eng::Destroy(b);
        ground->GetComponent<Collider>()->setEnabled(false);
    };
    engine.RunFrames(30);
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    EXPECT_EQ(GameObject::Find("B"), nullptr);
    // All three bags start at the same height, so they can land in one step. How many the ground
    // hears of depends on the order of the callbacks, so only the upper limit is checked.
    EXPECT_LE(onGround->collisions.size(), 3u);
    engine.RunFrames(30);
    EXPECT_LT(c->transform().position().y, -0.5f) << "the disabled ground is not there";
    // A and B are gone, the ground is disabled, and C is 2 m to the side, so nothing is left for
    // the sphere to find.
    EXPECT_TRUE(eng::Physics::OverlapSphere({0, 0, 0}, 1).empty());

    ground->GetComponent<Collider>()->setEnabled(true);
    GameObject* d = physics_scene::Bag({0, 0.3f, 0}, "D");
    engine.RunFrames(60);
    EXPECT_NEAR(d->transform().position().y, 0.08f, 0.02f) << "enabled again, it is";
}

// How high a ball dropped from 1 m comes back up, with these bouncinesses for it and the ground.
float Rebound(eng::Engine& engine, float ball, float ground) {
    GameObject* floor = physics_scene::Ground();
    floor->GetComponent<Collider>()->setMaterial({0.6f, ground});
    GameObject* go = GameObject::Create("Ball");
    go->transform().setPosition({0, 1.1f, 0});
    go->AddComponent<eng::SphereCollider>(0.1f)->setMaterial({0.6f, ball});
    auto* rb = go->AddComponent<Rigidbody>();
    // Runs until the ball moves upwards. A ball that does not bounce never does, so the count ends
    // the wait.
    for (int i = 0; i < 60 && rb->velocity().y <= 0; ++i) engine.RunFrame();
    float top = 0;
    for (int i = 0; i < 60; ++i) {
        engine.RunFrame();
        // Height of the ball's underside, so a ball lying on the ground counts as 0.
        top = std::max(top, rb->position().y - 0.1f);
    }
    // The engine is used for several drops, so both objects go, and a frame runs, before the next
    // pair is built in the same place.
    eng::Destroy(floor);
    eng::Destroy(go);
    engine.RunFrame();
    return top;
}

TEST_F(PhysicsTest, BouncinessIsTheAverageOfTheTwoMaterials) {
    float none = Rebound(engine, 0, 0);
    float half = Rebound(engine, 0.5f, 0.5f);
    float mixed = Rebound(engine, 1, 0);
    float full = Rebound(engine, 1, 1);
    EXPECT_LT(none, 0.02f);
    // Averaged, 1 and 0 make 0.5, the same as the even pair. A product or the smaller value would
    // give no bounce, and the larger a full one. Height goes with the square of the bounciness:
    // 0.5 gives about 0.25 m and 1 about 1 m.
    EXPECT_NEAR(mixed, half, 0.01f);
    EXPECT_GT(half, 0.1f);
    EXPECT_GT(full, 2 * half);
}

TEST_F(PhysicsTest, BoundsAreTheWorldBoxOfTheScaledTurnedShape) {
    GameObject* go = GameObject::Create("Crate");
    go->transform().setPosition({5, 0, 0});
    go->transform().setRotation(eng::Quaternion::Euler(0, 90, 0));
    go->transform().setLocalScale({2, 2, 2});
    // Scaled by two, the size is (2, 4, 6) and the centre sits 2 above the object, so at (5, 2,
    // 0). The quarter turn about y swaps x and z, which leaves half sizes of (3, 2, 1).
    auto* box = go->AddComponent<eng::BoxCollider>(Vector3{1, 2, 3}, Vector3{0, 1, 0});
    eng::Bounds b = box->bounds();
    EXPECT_NEAR((b.center - Vector3{5, 2, 0}).magnitude(), 0, 1e-3f);
    EXPECT_NEAR((b.extents - Vector3{3, 2, 1}).magnitude(), 0, 1e-3f);
    // The bounds are read before the first step and again after it; both must agree.
    engine.RunFrame();
    EXPECT_NEAR((box->bounds().extents - Vector3{3, 2, 1}).magnitude(), 0, 1e-3f);
}

}  // namespace
