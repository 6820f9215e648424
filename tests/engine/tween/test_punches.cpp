#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/core/GameObject.h"

using eng::Ease;
using eng::GameObject;
using eng::TweenPtr;
using eng::Vector3;
namespace Tweens = eng::Tweens;

namespace {

class PunchTest : public test::TweenTest {
protected:
    Vector3 v{1, 2, 3};

    TweenPtr PunchV(Vector3 punch, float duration, int vibrato, float elasticity) {
        TweenPtr t = Tweens::Punch([this] { return v; }, [this](Vector3 p) { v = p; }, punch, duration, vibrato,
                                   elasticity);
        t->SetAutoKill(false);
        return t;
    }
};

TEST_F(PunchTest, SegmentsGrowSwingBackByElasticityAndDecayToTheStart) {
    // 10 vibrations over 1 s: segments of 1..10 fifty-fifths of a second. Peaks: the full punch, then
    // alternately back (strength x elasticity) and forwards, the strength losing a tenth each time.
    const float peaks[] = {1.0f, -0.45f, 0.8f, -0.35f, 0.6f, -0.25f, 0.4f, -0.15f, 0.2f, 0.0f};
    TweenPtr t = PunchV({0, 1, 0}, 1.0f, 10, 0.5f);
    for (int i = 0; i < 10; ++i) {
        float end = static_cast<float>((i + 1) * (i + 2)) / 110.0f;
        t->Goto(end);
        EXPECT_NEAR(v.y - 2.0f, peaks[i], 1e-5f) << "segment " << i;
        EXPECT_NEAR(v.x, 1.0f, 1e-6f);
        EXPECT_NEAR(v.z, 3.0f, 1e-6f);
    }
    // Inside a segment the default out-quadratic ease applies: half-way through the first, 3/4 out.
    t->Goto(0.5f / 55.0f);
    EXPECT_NEAR(v.y - 2.0f, 0.75f, 1e-5f);
    t->SetEase(Ease::Linear);
    t->Goto(2.0f / 55.0f);  // half-way from +1 back to -0.45
    EXPECT_NEAR(v.y - 2.0f, 0.275f, 1e-5f);
}

TEST_F(PunchTest, WithoutVibratoItGoesOutOnceAndComesHomeExactly) {
    // The score bump: 0.4 over 0.3 s, no vibrato, no elasticity. Two segments of 0.1 s and 0.2 s.
    GameObject* go = GameObject::Create("score");
    TweenPtr t = Tweens::PunchScale(go->transform(), {0.4f, 0.4f, 0.4f}, 0.3f, 0, 0.0f);
    t->SetAutoKill(false);
    t->Goto(0.1f);
    EXPECT_NEAR(go->transform().localScale().x, 1.4f, 1e-5f);
    t->Goto(0.15f);  // a quarter into the way home, out-quadratic
    EXPECT_NEAR(go->transform().localScale().x, 1.4f - 0.4f * 0.4375f, 1e-5f);
    t->Restart();
    float lowest = 1.0f;
    for (int frame = 0; frame < 20; ++frame) {
        engine.RunFrame();
        lowest = std::min(lowest, go->transform().localScale().y);
    }
    EXPECT_EQ(lowest, 1.0f) << "no elasticity: never below the start";
    EXPECT_TRUE(t->IsComplete());
    EXPECT_EQ(go->transform().localScale(), Vector3::one());
    EXPECT_EQ(go->transform().localScale().x, 1.0f);
}

TEST_F(PunchTest, PositionPunchesSwingPastTheStartAndSettle) {
    GameObject* go = GameObject::Create("gift");
    go->transform().setLocalPosition({5, 0, 0});
    Tweens::PunchPosition(go->transform(), {0, 2, 0}, 0.5f, 6, 1.0f);  // 3 segments
    float lowest = 0.0f, highest = 0.0f;
    for (int frame = 0; frame < 32; ++frame) {
        engine.RunFrame();
        lowest = std::min(lowest, go->transform().localPosition().y);
        highest = std::max(highest, go->transform().localPosition().y);
    }
    EXPECT_NEAR(highest, 2.0f, 0.05f);
    EXPECT_NEAR(lowest, -2.0f * 2.0f / 3.0f, 0.05f);
    EXPECT_EQ(go->transform().localPosition(), Vector3(5, 0, 0));
    EXPECT_EQ(activeTweens(), 0u);
}

}  // namespace
