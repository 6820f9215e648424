/*
 * Checks how a camera maps between world and screen, and how a director drives the real camera
 * from virtual ones. The first fixture gives a camera a tilted, off-origin pose and compares
 * projections with known pixels. In the second, tests place virtual cameras and run frames; in
 * each frame the director picks one by priority and moves the real camera and its field of view
 * towards it. The engine's fixed clock turns frame counts into exact times, so blend positions can
 * be worked out beforehand.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraDirector.h"
#include "engine/render/VirtualCamera.h"

using namespace eng;

namespace {

// Compares axis by axis, so a failure tells which component is off.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

struct CameraMaths : ::testing::Test {
    Engine engine;
    Camera* camera = nullptr;
    void SetUp() override {
        Screen::SetSize(540, 1170);
        GameObject* go = GameObject::Create("Main Camera");
        go->setTag("MainCamera");
        camera = go->AddComponent<Camera>();
        // Neither the position nor the rotation is trivial, so applying them in the wrong order
        // would show in the results.
        go->transform().setPosition({1, 2, -3});
        go->transform().setRotation(Quaternion::Euler(20, 35, 0));
    }
};

TEST_F(CameraMaths, PointStraightAheadIsTheScreenCentreAtItsDistance) {
    Transform& t = camera->transform();
    // The centre of a 540 by 1170 screen is (270, 585), and the z of a screen point is the
    // distance ahead of the camera, here 7.
    ExpectNear(camera->WorldToScreenPoint(t.position() + t.forward() * 7.0f), {270, 585, 7});
}

TEST_F(CameraMaths, RightAndUpOfTheCameraAreRightAndUpOnScreen) {
    Transform& t = camera->transform();
    Vector3 ahead = t.position() + t.forward() * 5.0f;
    Vector3 right = camera->WorldToScreenPoint(ahead + t.right());
    Vector3 up = camera->WorldToScreenPoint(ahead + t.up());
    EXPECT_GT(right.x, 300);
    EXPECT_NEAR(right.y, 585, 1e-2);
    EXPECT_GT(up.y, 620);
    EXPECT_NEAR(up.x, 270, 1e-2);
}

TEST_F(CameraMaths, ScreenAndWorldPointsRoundTrip) {
    // The points take in two opposite corners and depths from 0.5 to 20; z tells
    // ScreenToWorldPoint how far out to place the point.
    for (Vector3 screen : {Vector3{0, 0, 1}, Vector3{540, 1170, 20}, Vector3{100, 900, 3.5f}, Vector3{270, 585, 0.5f}}) {
        Vector3 world = camera->ScreenToWorldPoint(screen);
        ExpectNear(camera->WorldToScreenPoint(world), screen, 2e-2f);
    }
}

TEST_F(CameraMaths, ScreenPointRayPassesThroughWhatThatPixelShows) {
    Vector3 world{2, 0.5f, 6};
    Vector3 screen = camera->WorldToScreenPoint(world);
    Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
    // The dot product is the distance along the ray to the spot nearest the world point, given a
    // direction of unit length. If the ray passes through the point, that spot is the point
    // itself.
    float along = Vector3::Dot(world - ray.origin, ray.direction);
    ExpectNear(ray.GetPoint(along), world, 1e-3f);
}

// The second camera is enabled but untagged, so once the tagged one is disabled the answer is null
// and not the other camera.
TEST_F(CameraMaths, MainIsTheEnabledCameraOnTheMainCameraObject) {
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    camera->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

// ---------------------------------------------------------------- director

struct Director : ::testing::Test {
    Engine engine;  // 60 frames per second on its fixed clock
    Camera* camera = nullptr;
    CameraDirector* director = nullptr;
    void SetUp() override {
        GameObject* go = GameObject::Create("Main Camera");
        go->setTag("MainCamera");
        camera = go->AddComponent<Camera>();
        camera->fieldOfView = 60;
        director = go->AddComponent<CameraDirector>();
        // One second is 60 frames, so the frame counts in the tests read as sixtieths of a blend.
        director->defaultBlendTime = 1.0f;
    }
    // Makes a virtual camera between frames; its priority is set before the next frame runs, which
    // is when tests look at the director's choice.
    VirtualCamera* Virtual(const char* name, int priority, Vector3 pos, Quaternion rot = {}) {
        GameObject* go = GameObject::Create(name);
        go->transform().setPosition(pos);
        go->transform().setRotation(rot);
        auto* v = go->AddComponent<VirtualCamera>();
        v->priority = priority;
        return v;
    }
    Vector3 cameraPos() const { return camera->transform().position(); }
};

TEST_F(Director, BlendsWithAnEaseInOutOverTheBlendTime) {
    VirtualCamera* a = Virtual("A", 10, {0, 0, 0});
    engine.RunFrame();
    EXPECT_EQ(director->activeCamera(), a);
    ExpectNear(cameraPos(), {0, 0, 0});  // the first camera shown is a cut

    VirtualCamera* b = Virtual("B", 20, {10, 0, 0}, Quaternion::Euler(0, 90, 0));
    b->fieldOfView = 40;
    engine.RunFrames(15);  // a quarter of the way in time
    EXPECT_EQ(director->activeCamera(), b);
    EXPECT_TRUE(director->isBlending());
    // Smoothstep is 3t² - 2t³: at t = 15/60 = 0.25 that is 0.1875 - 0.03125 = 0.15625. So x is
    // about 1.56 of 10, and the field of view about 56.9 on its way from 60 to 40.
    const float quarter = 0.15625f;  // smoothstep(0.25)
    EXPECT_NEAR(cameraPos().x, 10 * quarter, 0.02f);
    EXPECT_NEAR(camera->fieldOfView, 60 - 20 * quarter, 0.05f);

    engine.RunFrames(15);  // halfway
    EXPECT_NEAR(cameraPos().x, 5, 0.02f);
    EXPECT_NEAR(camera->fieldOfView, 50, 0.05f);
    // Half of the 90 degree turn is 45, and the angle between the two rotations has to be almost
    // nothing.
    EXPECT_NEAR(Quaternion::Angle(camera->transform().rotation(), Quaternion::Euler(0, 45, 0)), 0, 0.5f);

    // Together with the 30 frames before, this makes 61, one past the 60 of the blend, so rounding
    // in the summed time can't leave it just short of its end.
    engine.RunFrames(31);
    EXPECT_FALSE(director->isBlending());
    ExpectNear(cameraPos(), {10, 0, 0});
    EXPECT_NEAR(camera->fieldOfView, 40, 1e-3);
    // The shown camera is followed as game code moves it.
    b->transform().setPosition({10, 3, 0});
    engine.RunFrame();
    ExpectNear(cameraPos(), {10, 3, 0});
}

// Game code that places its virtual camera late in the frame, as a chase camera does.
struct LateMover : Component {
    float x = 0;
    // Moves one unit in each frame, so the position also tells how many LateUpdates have run.
    void LateUpdate() override { transform().setPosition({x += 1, 0, 0}); }
};

TEST_F(Director, FollowsAVirtualCameraMovedLateInTheSameFrame) {
    VirtualCamera* v = Virtual("Chase", 10, {0, 0, 0});
    v->gameObject().AddComponent<LateMover>();  // its LateUpdate runs after the director was made
    engine.RunFrames(3);
    // After three frames the mover stands at 3. A director that copied the pose before LateUpdate
    // would be a frame behind, at 2.
    ExpectNear(cameraPos(), {3, 0, 0});
}

TEST_F(Director, ZeroBlendTimeCuts) {
    director->defaultBlendTime = 0;
    Virtual("A", 10, {0, 0, 0});
    engine.RunFrame();
    VirtualCamera* b = Virtual("B", 20, {10, 0, 0});
    engine.RunFrame();
    EXPECT_EQ(director->activeCamera(), b);
    EXPECT_FALSE(director->isBlending());
    ExpectNear(cameraPos(), {10, 0, 0});
}

TEST_F(Director, HighestPriorityWinsAndTiesKeepTheCurrentCamera) {
    // With cuts in place of blends, a single frame is enough to see the outcome of each change.
    director->defaultBlendTime = 0;
    VirtualCamera* a = Virtual("A", 10, {0, 0, 0});
    engine.RunFrame();
    VirtualCamera* c = Virtual("C", 10, {5, 0, 0});  // enabled later, same priority
    engine.RunFrame();
    EXPECT_EQ(director->activeCamera(), a);

    c->priority = 11;
    engine.RunFrame();
    EXPECT_EQ(director->activeCamera(), c);

    a->priority = 11;  // a tie again: the shown one stays
    engine.RunFrame();
    EXPECT_EQ(director->activeCamera(), c);

    c->gameObject().SetActive(false);  // gone: the best of the rest
    engine.RunFrame();
    EXPECT_EQ(director->activeCamera(), a);
    ExpectNear(cameraPos(), {0, 0, 0});
}

TEST_F(Director, ChangeInTheMiddleOfABlendStartsFromWhereTheCameraIs) {
    Virtual("A", 10, {0, 0, 0});
    engine.RunFrame();
    VirtualCamera* b = Virtual("B", 20, {10, 0, 0});
    engine.RunFrames(30);
    Vector3 midway = cameraPos();
    // Zero is below A's 10, so A wins again while the blend towards B is only half done.
    b->priority = 0;  // back to A, from midway
    engine.RunFrame();
    EXPECT_TRUE(director->isBlending());
    // One frame into the new blend smoothstep(1/60) is about 0.0008, which moves the camera some
    // 0.004 from x = 5. A blend restarted from B's own place would jump to about 10.
    EXPECT_NEAR(cameraPos().x, midway.x, 0.05f);  // no jump
    engine.RunFrames(60);
    ExpectNear(cameraPos(), {0, 0, 0});
}

}  // namespace
