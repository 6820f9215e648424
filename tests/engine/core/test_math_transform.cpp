/*
 * Pins down the conventions of the math types and the transform hierarchy: rotation order and
 * direction, rounding of halves, and what happens to world and local poses when a parent changes.
 * The math tests work on plain values, while the transform tests first create an engine to hold
 * their objects.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace eng;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Quaternions, EulerTurnsZThenXThenYAndRoundTrips) {
    // These three fix the direction of positive angles: yaw turns forward to the right, pitch tips
    // it down, and roll lifts right to up.
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
    // z first, then x: a roll of 90 then a pitch of 90 moves right to -z... checked against the composition.
    Quaternion q = Quaternion::Euler(30, 45, 60);
    // A product applies its rightmost factor first, so this turns about z, then x, then y.
    Quaternion composed = Quaternion::AngleAxis(45, Vector3::up()) * Quaternion::AngleAxis(30, Vector3::right()) *
                          Quaternion::AngleAxis(60, Vector3::forward());
    EXPECT_TRUE(q == composed);
    for (Vector3 e : {Vector3{30, 45, 60}, Vector3{10, 350, 5}, Vector3{80, 120, 270}, Vector3{0, 0, 0}}) {
        Vector3 back = Quaternion::Euler(e).eulerAngles();
        // Compares rotations instead of angles, because different angles can describe the same
        // rotation, such as 350 and -10 degrees.
        EXPECT_TRUE(Quaternion::Euler(back) == Quaternion::Euler(e)) << e.x << " " << e.y << " " << e.z;
    }
    ExpectNear(Quaternion::Euler(30, 45, 60).eulerAngles(), {30, 45, 60}, 1e-2f);
}

TEST(Quaternions, LookRotationKeepsUpAndNlerpTakesTheShortWay) {
    Quaternion look = Quaternion::LookRotation({1, 0, 1}, Vector3::up());
    ExpectNear(look * Vector3::forward(), Vector3{1, 0, 1}.normalized());
    ExpectNear(look * Vector3::up(), Vector3::up());
    Quaternion a = Quaternion::Euler(0, 10, 0), b = Quaternion::Euler(0, 350, 0);
    // From 10 to 350 degrees the short way is 20 degrees through 0, so halfway lies at 0 and a
    // quarter of the way at 5.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Lerp(a, b, 0.5f), Quaternion::identity()), 0.0f, 1e-2f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 5, 0)), 0.0f, 1e-2f);
}

TEST(Mathf, RoundingHalvesGoToEven) {
    EXPECT_EQ(Mathf::RoundToInt(0.5f), 0);
    EXPECT_EQ(Mathf::RoundToInt(1.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(-0.5f), 0);
    EXPECT_NEAR(Mathf::DeltaAngle(350, 10), 20, 1e-4f);
    // With length 2 the value rises to 2 and then falls by the remaining 1.5, which gives 0.5.
    EXPECT_NEAR(Mathf::PingPong(3.5f, 2), 0.5f, 1e-5f);
}

TEST(Transforms, WorldPoseFollowsTheHierarchy) {
    Engine engine;
    Transform& parent = GameObject::Create("p")->transform();
    Transform& child = GameObject::Create("c", &parent)->transform();
    parent.setPosition({1, 2, 3});
    parent.setRotation(Quaternion::Euler(0, 90, 0));
    parent.setLocalScale({2, 2, 2});
    child.setLocalPosition({0, 0, 1});
    // The local (0,0,1) is scaled to (0,0,2), turned by the yaw to (2,0,0) and moved by (1,2,3),
    // which gives (3,2,3).
    ExpectNear(child.position(), {3, 2, 3});
    ExpectNear(child.forward(), Vector3::right());
    ExpectNear(child.InverseTransformPoint(child.position()), Vector3::zero());

    child.SetParent(nullptr, true);  // the world pose stays
    ExpectNear(child.position(), {3, 2, 3});
    // To keep its world size, the child takes over the factor 2 it had from its parent.
    ExpectNear(child.localScale(), {2, 2, 2});
    child.SetParent(&parent, false);  // the local pose stays
    ExpectNear(child.localPosition(), {3, 2, 3});
}

TEST(Transforms, SiblingOrderFindAndCycles) {
    Engine engine;
    Transform& root = GameObject::Create("root")->transform();
    Transform& a = GameObject::Create("a", &root)->transform();
    Transform& b = GameObject::Create("b", &root)->transform();
    Transform& leaf = GameObject::Create("leaf", &b)->transform();
    EXPECT_EQ(root.Find("b/leaf"), &leaf);
    EXPECT_EQ(root.Find("b/none"), nullptr);
    b.SetAsFirstSibling();
    EXPECT_EQ(root.GetChild(0), &b);
    EXPECT_EQ(a.GetSiblingIndex(), 1);
    root.SetParent(&leaf);  // would make a cycle: refused
    EXPECT_EQ(root.parent(), nullptr);
    EXPECT_TRUE(leaf.IsChildOf(root));
}

TEST(Transforms, ReparentingUnderAnInactiveObjectDeactivates) {
    Engine engine;
    struct Counter : Component {
        int enables = 0, disables = 0;
        void OnEnable() override { ++enables; }
        void OnDisable() override { ++disables; }
    };
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    GameObject* go = GameObject::Create("go");
    Counter* c = go->AddComponent<Counter>();
    go->transform().SetParent(&hidden->transform());
    EXPECT_FALSE(go->activeInHierarchy());
    go->transform().SetParent(nullptr);
    EXPECT_TRUE(go->activeInHierarchy());
    // One enable comes from AddComponent and one from leaving the hidden parent; moving under that
    // parent caused the single disable.
    EXPECT_EQ(c->enables, 2);
    EXPECT_EQ(c->disables, 1);
}

}  // namespace
