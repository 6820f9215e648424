/*
 * Drives a BagCamera through waiting, throwing, stopping and resetting, and compares its pose with
 * positions worked out from the offsets chosen in SetUp. The tests move a bag or a point by hand,
 * call the camera, then run engine frames to let it follow. SetTarget comes before Throw and Stop,
 * which act on the bag being followed. Damping is mostly set as a share divided by the frame time,
 * so that one frame closes exactly that share of the gap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "gameplay/BagCamera.h"
#include "gameplay/Cornbag.h"

namespace Zolvar {
namespace {

using eng::Quaternion;
using eng::Vector3;
using State = BagCamera::BagCameraState;

class BagCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::GameObject* go = eng::GameObject::Create("BagCamera");
        // The pose is set before the component is added: it is the one ResetCamera must bring
        // back.
        go->transform().setPosition(start);
        go->transform().setRotation(startRotation);
        camera = go->AddComponent<BagCamera>();
        // Offsets are added to the target's position: a bag at {1, 2, 3} puts the waiting camera
        // at {1, 4, -2}, looking at {1, 2, 9}.
        camera->m_waitCameraPosOffset = {0, 2, -5};
        camera->m_waitCameralookAtOffSet = {0, 0, 6};
        camera->m_throwCameraPosOffset = {0, 3, -6};
        camera->m_throwCameralookAtOffSet = {0, 0, 3};
        bag = eng::GameObject::Create("Bag")->AddComponent<Cornbag>();
        bag->transform().setPosition({1, 2, 3});
        other = eng::GameObject::Create("Other")->AddComponent<Cornbag>();
        engine.RunFrame();
    }
    Vector3 position() const { return camera->transform().position(); }
    Quaternion LookFrom(Vector3 from, Vector3 at) const { return Quaternion::LookRotation(at - from); }
    void ExpectNear(Vector3 a, Vector3 b) const {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    }

    eng::Engine engine{eng::Engine::Clock::Fixed};
    const Vector3 start{0, 5, -10};
    const Quaternion startRotation = Quaternion::Euler(20, 0, 0);
    BagCamera* camera = nullptr;
    Cornbag* bag = nullptr;
    Cornbag* other = nullptr;
};

TEST_F(BagCameraTest, WaitLocksBehindTheBagInHand) {
    camera->SetTarget(bag);
    EXPECT_EQ(camera->state(), State::Wait);
    // The bag jumps between the two frames, yet one frame each time is enough: waiting locks on
    // without damping.
    for (Vector3 p : {Vector3{1, 2, 3}, Vector3{-4, 1, 0}}) {
        bag->transform().setPosition(p);
        engine.RunFrame();
        ExpectNear(position(), p + Vector3{0, 2, -5});
        EXPECT_EQ(camera->transform().rotation(), LookFrom(p + Vector3{0, 2, -5}, p + Vector3{0, 0, 6}));
    }
}

TEST_F(BagCameraTest, ThrowChasesWithDamping) {
    camera->SetTarget(bag);
    engine.RunFrame();
    camera->Throw();
    bag->transform().setPosition({1, 4, 9});
    const Vector3 chase = Vector3{1, 4, 9} + Vector3{0, 3, -6};

    // A damping that covers more than the whole gap in one frame lands on the chase position.
    camera->m_moveDamp = 2.0f / eng::Time::fixedDeltaTime();
    // Damping times frame time is 2 here, so the share has to be capped at 1; uncapped, the camera
    // would overshoot by the whole gap.
    camera->m_rotateDamp = camera->m_moveDamp;
    engine.RunFrame();
    ExpectNear(position(), chase);
    EXPECT_EQ(camera->transform().rotation(), LookFrom(chase, Vector3{1, 4, 9} + Vector3{0, 0, 3}));

    // No damping: no motion at all.
    camera->m_moveDamp = 0;
    camera->m_rotateDamp = 0;
    const Quaternion held = camera->transform().rotation();
    bag->transform().setPosition({5, 5, 20});
    engine.RunFrames(5);
    ExpectNear(position(), chase);
    EXPECT_EQ(camera->transform().rotation(), held);

    // In between it closes the given share of the gap each frame.
    camera->m_moveDamp = 0.25f / eng::Time::deltaTime();
    engine.RunFrame();
    // The gap from {1, 7, 3} to {5, 8, 14} is {4, 1, 11}, and a quarter of it leads to {2, 7.25,
    // 5.75}.
    ExpectNear(position(), chase + (Vector3{5, 5, 20} + Vector3{0, 3, -6} - chase) * 0.25f);
}

TEST_F(BagCameraTest, StopsOnlyForTheBagItFollows) {
    camera->SetTarget(bag);
    camera->Throw();
    camera->Stop(other);
    EXPECT_EQ(camera->state(), State::Throw);
    EXPECT_EQ(camera->targetCornbag(), bag);

    camera->Stop(bag);
    EXPECT_EQ(camera->state(), State::Stop);
    EXPECT_EQ(camera->targetCornbag(), nullptr);
    // No frame has run since SetTarget, so the camera has no motion to carry on and the comparison
    // can be exact.
    const Vector3 held = position();
    bag->transform().setPosition({9, 9, 9});
    engine.RunFrames(3);
    EXPECT_EQ(position(), held) << "a camera that had not moved yet stays";
}

// No move of the camera is a jump: at the first contact it glides to a halt, and it eases back behind the
// next bag handed out; the chase never passes its farthest line.
TEST_F(BagCameraTest, TheCameraGlidesToAHaltAndEasesBackBehindTheNextBag) {
    // The bag ends at z = 19, which would draw the camera to z = 13; this limit holds it at 4.
    camera->m_chaseFarthestZ = 4;
    camera->SetTarget(bag);
    engine.RunFrame();
    camera->Throw();
    float farthest = position().z;
    for (int i = 1; i <= 40; ++i) {
        bag->transform().setPosition(Vector3{1, 2, 3} + Vector3{0, 0.1f, 0.4f} * static_cast<float>(i));
        engine.RunFrame();
        farthest = std::max(farthest, position().z);
    }
    EXPECT_LE(farthest, 4.0f) << "the chase never passes its farthest line";
    EXPECT_GT(farthest, 3.8f) << "and closes on it";
    // Lifting the limit leaves a long gap to close, so the camera is moving when Stop comes and
    // has something to glide from.
    camera->m_chaseFarthestZ = std::numeric_limits<float>::infinity();
    engine.RunFrames(10);  // chasing a bag that has stopped in front of it

    camera->Stop(bag);
    Vector3 last = position();
    engine.RunFrame();
    float step = Vector3::Distance(position(), last);
    EXPECT_GT(step, 0.01f) << "no dead stop";
    for (int i = 0; i < 120; ++i) {
        last = position();
        engine.RunFrame();
        const float next = Vector3::Distance(position(), last);
        // Each step is held against the one before it, not the first, so a speed-up anywhere in
        // the glide fails; the small margin absorbs rounding.
        EXPECT_LE(next, step + 1e-5f) << "frame " << i << ": the glide only slows";
        step = next;
    }
    EXPECT_LT(step, 1e-3f) << "and comes to rest";

    const Vector3 from = position();
    const Vector3 wait = other->transform().position() + Vector3{0, 2, -5};
    const float gap = Vector3::Distance(from, wait);
    // The bound on each step is a share of this gap, which says little unless the gap is a real
    // distance.
    ASSERT_GT(gap, 1.0f);
    camera->SetTarget(other);
    // Adding a half rounds to the nearest frame: a quotient of 29.9999 counts as 30, where the
    // cast alone would lose the last frame of the return.
    const int frames = static_cast<int>(camera->m_returnSeconds / eng::Time::fixedDeltaTime() + 0.5f);
    for (int i = 0; i < frames; ++i) {
        last = position();
        engine.RunFrame();
        EXPECT_LT(Vector3::Distance(position(), last), gap * 0.06f) << "frame " << i << " of the way back";
    }
    ExpectNear(position(), wait);
    EXPECT_LT(Quaternion::Angle(camera->transform().rotation(), LookFrom(wait, other->transform().position() + Vector3{0, 0, 6})), 0.01f);
}

TEST_F(BagCameraTest, ResetReturnsToTheStartAndFollowsNothing) {
    camera->SetTarget(bag);
    camera->Throw();
    engine.RunFrames(3);
    camera->ResetCamera();
    EXPECT_EQ(position(), start);
    EXPECT_EQ(camera->transform().rotation(), startRotation);
    EXPECT_EQ(camera->targetCornbag(), nullptr);
    EXPECT_EQ(camera->state(), State::Throw) << "the state is left as it was";
    // The state is still Throw, but without a target there is nothing to chase.
    engine.RunFrames(3);
    EXPECT_EQ(position(), start);
}

TEST_F(BagCameraTest, AFixedPointIsApproachedWithoutTurning) {
    eng::Transform* point = &eng::GameObject::Create("Point")->transform();
    point->setPosition({0, 0, 10});
    camera->SetTarget(point);
    EXPECT_EQ(camera->state(), State::Wait);
    EXPECT_EQ(camera->targetCornbag(), nullptr);
    camera->m_moveDamp = 0.5f / eng::Time::deltaTime();
    engine.RunFrame();
    // The goal is {0, 0, 10} plus the wait offset, {0, 2, 5}; half the way from {0, 5, -10} is {0,
    // 3.5, -2.5}.
    ExpectNear(position(), start + (Vector3{0, 2, 5} - start) * 0.5f);
    EXPECT_EQ(camera->transform().rotation(), startRotation);

    // Replacing puts it at the wait pose of a bag followed; with only a point it stays.
    const Vector3 before = position();
    camera->ReplaceCamera();
    EXPECT_EQ(position(), before);
    camera->SetTarget(bag);
    // With no damping and no frame run, only ReplaceCamera itself can bring the camera to the bag.
    camera->m_moveDamp = 0;
    camera->ReplaceCamera();
    ExpectNear(position(), bag->transform().position() + Vector3{0, 2, -5});
}

}  // namespace
}  // namespace Zolvar
