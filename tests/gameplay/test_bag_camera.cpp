#include <gtest/gtest.h>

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
        go->transform().setPosition(start);
        go->transform().setRotation(startRotation);
        camera = go->AddComponent<BagCamera>();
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
    const Vector3 held = position();
    bag->transform().setPosition({9, 9, 9});
    engine.RunFrames(3);
    EXPECT_EQ(position(), held);

    // The next bag handed out makes the camera jump behind it.
    camera->SetTarget(other);
    engine.RunFrame();
    ExpectNear(position(), other->transform().position() + Vector3{0, 2, -5});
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
    ExpectNear(position(), start + (Vector3{0, 2, 5} - start) * 0.5f);
    EXPECT_EQ(camera->transform().rotation(), startRotation);

    // Replacing puts it at the wait pose of a bag followed; with only a point it stays.
    const Vector3 before = position();
    camera->ReplaceCamera();
    EXPECT_EQ(position(), before);
    camera->SetTarget(bag);
    camera->m_moveDamp = 0;
    camera->ReplaceCamera();
    ExpectNear(position(), bag->transform().position() + Vector3{0, 2, -5});
}

}  // namespace
}  // namespace Zolvar
