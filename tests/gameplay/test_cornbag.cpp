#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Colliders.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/PlayerCornbagScript.h"
#include "gameplay/test_cornbag_field.h"

namespace Zolvar {
namespace {

using eng::Vector3;
using Test::BagField;

TEST(CornbagZones, EdgesOfTheScoringTable) {
    struct Case {
        float x, z;
        int score;
    };
    for (Case c : {Case{0.5f, 21.5f, 3}, {-0.5f, 20.5f, 3}, {0, 21, 3}, {0.51f, 21.0f, 2}, {-3, 20.5f, 2},
                   {0, 22.7f, 2}, {0, 22.71f, 1}, {0, 18.7f, 2}, {0, 18.69f, 1}, {1.9f, 19.0f, 2}, {0, 15, 1}})
        EXPECT_EQ(Cornbag::ZoneScore({c.x, 0, c.z}), c.score) << c.x << ", " << c.z;
}

// Bags let go over the board come to rest there and are scored by where they lie, on either side of
// the near band's edge; one over the hole drops through onto the catch surface; one beside the board
// lies on the ground.
TEST(CornbagJudging, BagsRestingOnTheFieldScoreByWhereTheyLie) {
    struct Case {
        float x, z;
        int score;
        bool staysPut;  // the bag rests where it was let go (not through the hole)
    };
    const Case cases[] = {
        {0, 18.6f, 1, true},    {0, 18.8f, 2, true},  {1.2f, 21.0f, 2, true}, {-1.5f, 16.0f, 1, true},
        {1.0f, 22.2f, 2, true}, {0, 21.0f, 3, false}, {0.2f, 20.8f, 3, false}, {0, 10.0f, 0, true},
        {3.0f, 19.0f, 0, true},
    };
    for (const Case& c : cases) {
        BagField field;
        EnemyCornbagScript* bag = field.Drop(c.x, c.z);
        field.RunUntilScored(4);
        auto scores = field.Of("score");
        ASSERT_EQ(scores.size(), 1u) << c.x << ", " << c.z;
        EXPECT_EQ(scores[0].score, c.score) << c.x << ", " << c.z;
        Vector3 judged = field.pitch.spawn->InverseTransformPoint(scores[0].position);
        if (c.score > 0) {
            EXPECT_EQ(scores[0].score, Cornbag::ZoneScore(judged)) << "judged where it lay";
        }
        if (c.staysPut) {
            EXPECT_NEAR(judged.x, c.x, 0.02f);
            EXPECT_NEAR(judged.z, c.z, 0.08f);
        } else {
            EXPECT_LT(std::hypot(judged.x, judged.z - 21.0f), 0.5f) << "in the hole";
        }
        EXPECT_LT(bag->m_rb->velocity().magnitude(), 0.1f);
    }
}

// A bag that comes to rest on another bag lies where that bag lies: on the board it scores by its own
// place (in the hole too), off the board it scores 0.
TEST(CornbagJudging, ABagOnABagScoresByWhereThePileLies) {
    struct Case {
        float x, z;
        int below, above;
    };
    for (Case c : {Case{0, 16, 1, 1}, Case{-1.2f, 21.0f, 2, 2}, Case{0, 19.0f, 2, 2}, Case{0, 21, 3, 3},
                   Case{0, 10, 0, 0}}) {
        BagField field;
        EnemyCornbagScript* bottom = field.Drop(c.x, c.z);
        field.RunUntilScored(4);
        EnemyCornbagScript* top = field.Drop(c.x, c.z);
        top->idCornbag = 1;
        field.RunSeconds(4);
        std::vector<int> scores;
        for (auto& r : field.Of("score")) scores.push_back(r.index * 10 + r.score);
        ASSERT_FALSE(scores.empty());
        EXPECT_EQ(scores.front(), c.below) << c.x << ", " << c.z;
        EXPECT_EQ(scores.back(), 10 + c.above) << c.x << ", " << c.z << ": the bag on top";
        EXPECT_GT(top->transform().position().y, bottom->transform().position().y + 0.05f) << "it lies on the other bag";
    }
}

TEST(CornbagJudging, LandsBeforeItScoresAndSaysWhoseBagItIs) {
    BagField field;
    EnemyCornbagScript* bag = field.Drop(1.2f, 21.0f);
    bag->idCornbag = 2;
    Vector3 whereScored;
    auto sub = Cornbag::OnCornBagScoreAction.Add([&](int, int, int, Vector3) { whereScored = bag->transform().position(); });
    field.RunSeconds(0.05f);
    EXPECT_TRUE(field.reports.empty()) << "judged before coming to rest";
    field.RunSeconds(4);
    ASSERT_EQ(field.reports.size(), 2u);
    EXPECT_EQ(field.reports[0].what, "landed");
    EXPECT_EQ(field.reports[0].bag, bag);
    EXPECT_FALSE(field.reports[0].isPlayer);
    EXPECT_FLOAT_EQ(field.reports[0].delay, 0.5f);
    EXPECT_EQ(field.reports[1].what, "score");
    EXPECT_EQ(field.reports[1].player, 1);
    EXPECT_EQ(field.reports[1].index, 2);
    EXPECT_EQ(field.reports[1].score, 2);
    EXPECT_EQ(field.reports[1].position, whereScored);
    EXPECT_TRUE(bag->landed() && bag->scored() && bag->onlyOnce);
}

// A bag knocked by another is judged again at its next rest: a 0 can become a score, a score stands.
TEST(CornbagJudging, ADisturbedBagIsJudgedAgain) {
    BagField field;
    EnemyCornbagScript* a = field.Drop(0, 12);
    a->idCornbag = 7;
    field.RunSeconds(4);
    ASSERT_EQ(field.Of("score").size(), 1u);
    EXPECT_EQ(field.Of("score")[0].score, 0);
    auto scoresOfA = [&] {
        std::vector<int> out;
        for (auto& r : field.Of("score"))
            if (r.index == 7) out.push_back(r.score);
        return out;
    };

    // Something carries it onto the board, and another bag falls on it.
    auto knock = [&](float x, float z) {
        a->m_rb->setPosition(field.pitch.spawn->TransformPoint({x, field.SurfaceBelow(x, z) + 0.08f, z}));
        field.RunSeconds(0.5f);
        field.Drop(x, z)->transform().setLocalPosition({x, field.SurfaceBelow(x, z) + 0.4f, z});
        field.RunSeconds(4);
    };
    knock(0, 17);
    EXPECT_EQ(scoresOfA(), (std::vector<int>{0, 1}));
    int landingsOfA = 0;
    for (auto& r : field.Of("landed")) landingsOfA += r.bag == a;
    EXPECT_EQ(landingsOfA, 1) << "the bag's own landing is told once";

    knock(0, 21);
    EXPECT_EQ(scoresOfA(), (std::vector<int>{0, 1})) << "a score, once given, is never changed";
    EXPECT_TRUE(a->onlyOnce);
}

// The guard: a thrown bag that nothing judges still gives 0 and hands the turn on, once.
TEST(CornbagJudging, ABagNothingJudgesGivesZeroAndPassesTheTurn) {
    struct Case {
        const char* name;
        Vector3 where;      // spawn-local
        bool platform;      // a ledge outside every trigger volume to rest on
        float notBefore, by;  // seconds after the throw
    };
    const Case cases[] = {
        {"off the field", {60, 0, 10}, false, 0.5f, 3.0f},
        {"at rest outside every trigger", {60, 0, 10}, true, Cornbag::kJudgeTimeout - 0.2f, Cornbag::kJudgeTimeout + 0.2f},
    };
    for (const Case& c : cases) {
        BagField field;
        if (c.platform) {
            eng::GameObject* ledge = eng::GameObject::Create("Ledge", field.pitch.spawn);
            ledge->transform().setLocalPosition(c.where + Vector3{0, -0.6f, 0});
            ledge->AddComponent<eng::BoxCollider>(Vector3{3, 1, 3});
        }
        EnemyCornbagScript* bag = field.Bag(c.where);
        bag->ThrowWithInput({0, 0}, 0, false);
        field.RunSeconds(c.notBefore);
        EXPECT_TRUE(field.reports.empty()) << c.name;
        field.RunSeconds(c.by - c.notBefore);
        ASSERT_EQ(field.reports.size(), 2u) << c.name;
        EXPECT_EQ(field.reports[0].what, "landed") << c.name;
        EXPECT_EQ(field.reports[0].bag, bag);
        EXPECT_EQ(field.reports[1].score, 0) << c.name;
        field.RunSeconds(5);
        EXPECT_EQ(field.reports.size(), 2u) << c.name << ": told once";
    }
}

TEST(CornbagThrow, ForcesOfTheSwipeOnEachAxis) {
    // One physics step after the push: dv = F t / m for the push's fixed t, without gravity or drag.
    BagField field;
    EnemyCornbagScript* bag = field.Bag({0, 0, 0});
    bag->m_rb->setUseGravity(false);
    bag->m_rb->setDrag(0);
    bag->m_throwForceX = 2;
    bag->m_throwForceY = 3;
    bag->m_throwForceZ = 5;
    // 300 pixels right and 900 up, as 80 % of them: x = 240 / 1242, y = 720 / 2688, over one second.
    bag->ThrowWithInput({240.0f / 1242, 720.0f / 2688}, 1.0f, false);
    field.engine().RunFrame();
    const float dt = Cornbag::kPushSeconds;
    Vector3 v = bag->m_rb->velocity();
    EXPECT_NEAR(v.x, 240 * 2 * dt, 1e-3f);
    EXPECT_NEAR(v.y, 720 * 3 * dt, 1e-3f);
    EXPECT_NEAR(v.z, (1.2f * 720 + 1) * 5 * dt, 1e-3f);
    EXPECT_TRUE(bag->throwed());
}

TEST(CornbagThrow, OpponentPerfectThrowDropsInTheHole) {
    for (bool large : {false, true}) {
        BagField field(large);
        EnemyCornbagScript* bag = field.Bag({0, 0, 0});
        int thrown = 0;
        auto sub = Cornbag::OnCornbagThrowed.Add([&] { ++thrown; });
        auto shadows = [bag] {
            std::vector<bool> cast;
            for (const eng::MeshRenderer* r : bag->gameObject().GetComponentsInChildren<eng::MeshRenderer>(true))
                cast.push_back(r->castShadows);
            return cast;
        };
        ASSERT_FALSE(shadows().empty());
        EXPECT_EQ(shadows(), std::vector<bool>(shadows().size(), false)) << "in hand, high above its shadow";
        bag->ThrowCornbag(ThrowType::Perfect, large);
        EXPECT_EQ(shadows(), std::vector<bool>(shadows().size(), true));
        EXPECT_EQ(thrown, 1);
        EXPECT_FALSE(bag->enabled()) << "the bag's component is done once thrown";
        field.RunSeconds(4);
        auto scores = field.Of("score");
        ASSERT_EQ(scores.size(), 1u) << "large " << large;
        EXPECT_EQ(scores[0].score, 3) << "large " << large;
    }
}

// The tuning of the bag templates and boards at the edges of the opponent's table (tools/throw_stats and
// tools/throw_table give the whole picture): where the swipes of each class fall, straight ahead or to
// a side.
TEST(CornbagThrow, TheOpponentsSwipesLandWhereTheirClassesMeanThem) {
    struct Case {
        bool large;
        float x, y;  // reference pixels
        int score;
    };
    std::vector<Case> cases = {
        {false, 0, 380, 0},   {false, 0, 420, 0},    {false, 0, 535, 1},  {false, 140, 520, 1}, {false, 0, 565, 2},
        {false, -120, 645, 2}, {false, 0, 590, 3},   {false, 0, 620, 3},  {false, 5, 620, 3},   {false, 0, 650, 3},
        {false, 0, 675, 2},   {false, -140, 665, 2}, {false, 0, 700, 0},  {false, 0, 715, 0},
        {true, 0, 560, 2},    {true, 200, 625, 2},   {true, 0, 620, 3},   {true, 5, 640, 3},   {true, 0, 660, 3},
        {true, 0, 675, 2},  // past the hole, on the board behind it, as on the standard one
    };
    // The large board's bad throws, short and long, straight and to either side, all miss it.
    for (float x : {-250.0f, 0.0f, 250.0f})
        for (float y : {360.0f, 390.0f, 740.0f, 760.0f, 780.0f}) cases.push_back({true, x, y, 0});
    for (bool large : {false, true}) {
        BagField field(large);
        for (const Case& c : cases) {
            if (c.large != large) continue;
            EnemyCornbagScript* bag = field.Bag({0, 0, 0});
            bag->ThrowWithInput({c.x / 1242, c.y / 2688}, 0, false);
            field.RunUntilScored(4);
            ASSERT_FALSE(field.reports.empty()) << c.x << ", " << c.y;
            EXPECT_EQ(field.reports.back().score, c.score) << (large ? "large " : "") << c.x << ", " << c.y;
            eng::Destroy(&bag->gameObject());
            field.reports.clear();
        }
    }
}

TEST(CornbagModel, AModelWithItsOwnCollidersSwitchesTheCapsuleOff) {
    BagField field;
    for (bool own : {false, true}) {
        EnemyCornbagScript* bag = field.Bag({0, 0, 0});
        eng::Transform* mesh = bag->transform().Find("Mesh");
        ASSERT_NE(mesh, nullptr);
        eng::Instantiate(
            [own](eng::Transform* parent) {
                eng::GameObject* model = eng::GameObject::Create("Model", parent);
                model->AddComponent<CornbagModelColliders>(own);
                return model;
            },
            mesh);
        EXPECT_EQ(bag->capsuleCollider->enabled(), !own);
    }
}

TEST(CornbagSpawner, SpaceDropsAFreshBag) {
    BagField field;
    field.engine().AddSystem<eng::InputSystem>();
    eng::GameObject* spawner = eng::GameObject::Create("Spawner", &field.root->transform());
    spawner->AddComponent<CornbagSpawner>()->cornbag = CornbagTemplates::Enemy(false);
    field.engine().RunFrame();
    EXPECT_EQ(spawner->transform().childCount(), 0u);
    for (int i = 0; i < 2; ++i) {
        eng::Input::InjectKeyDown(eng::Key::Space);
        field.engine().RunFrame();
        eng::Input::InjectKeyUp(eng::Key::Space);
        field.engine().RunFrame();
    }
    EXPECT_EQ(spawner->transform().childCount(), 2u);
}

}  // namespace
}  // namespace Zolvar
