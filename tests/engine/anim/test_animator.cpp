/*
 * Drives an Animator through a small state machine and reads back the pose, the state's name and
 * the events it sent. The fixture builds a popup of three nested objects, three clips whose tracks
 * address those objects by path from the root, and a controller that links the clips. Handing over
 * the controller is what starts the default state, so it is done last in SetUp, when objects and
 * clips exist. Time is counted in frames at 60 a second, so the 0.5 s of Appear last 30 frames and
 * most tests run 31 to be one frame into Idle.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Tintable.h"

using namespace eng;

namespace {

// Receives animation events and notes the frame each arrived in.
struct Listener : Component {
    std::vector<std::pair<std::string, uint64_t>> received;
    // Only names ending in "AE" are accepted; false tells the sender that this component did not
    // take the message. The length is tested first because `size() - 2` is unsigned and would wrap
    // round for a shorter name, making substr throw.
    bool ReceiveMessage(const std::string& method) override {
        if (method.size() < 2 || method.substr(method.size() - 2) != "AE") return false;
        received.emplace_back(method, Time::frameCount());
        return true;
    }
};

// Gives the Alpha and Color tracks something to write to. The tests read `tint` directly, and one
// also sets it by hand as the pose to fade from.
struct Tinted : Component, Tintable {
    Color tint = Color::white();
    Color GetTint() const override { return tint; }
    void SetTint(Color c) override { tint = c; }
};

// A popup-like object: a panel child that slides and fades in, a badge that appears half-way.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        root = GameObject::Create("Popup");
        panel = GameObject::Create("Panel", &root->transform());
        badge = GameObject::Create("Badge", &panel->transform());
        badge->SetActive(false);
        tinted = panel->AddComponent<Tinted>();
        listener = root->AddComponent<Listener>();

        appear = std::make_shared<AnimationClip>("Appear");
        appear->AddTrack("Panel", AnimatedProperty::Position).Key(0, Vector3(0, -100, 0)).Key(0.5f, Vector3(0, 0, 0));
        appear->AddTrack("Panel", AnimatedProperty::Alpha).Key(0, 0.0f).Key(0.5f, 1.0f);
        appear->AddTrack("Panel/Badge", AnimatedProperty::Active).Key(0, false).Key(0.25f, true);
        appear->AddEvent(0.25f, "ShowBadgeAE");

        idle = std::make_shared<AnimationClip>("Idle", true);
        // Scale ends at the value it began with, so the loop has no jump when it starts over.
        idle->AddTrack("Panel", AnimatedProperty::Scale).Key(0, Vector3(1, 1, 1)).Key(0.5f, Vector3(2, 2, 2)).Key(1.0f, Vector3(1, 1, 1));
        idle->AddEvent(0.5f, "PulseAE");

        win = std::make_shared<AnimationClip>("Win");
        win->AddTrack("Panel", AnimatedProperty::Color).Key(0, Color(1, 0, 0, 1)).Key(1.0f, Color(0, 0, 1, 1));
        win->AddTrack("Panel", AnimatedProperty::Rotation).Key(0, Vector3(0, 0, 0)).Key(1.0f, Vector3(0, 0, 90));

        controller = std::make_shared<AnimatorController>();
        // Appear is added first and is the state the animator starts in. Lose has no clip, so it
        // leaves the pose as it finds it.
        controller->AddParameter("Win", AnimatorParameterType::Trigger)
            .AddParameter("Sad", AnimatorParameterType::Bool)
            .AddParameter("Stars", AnimatorParameterType::Int)
            .AddParameter("Speed", AnimatorParameterType::Float, 1.0f)
            .AddState("Appear", appear)
            .AddState("Idle", idle)
            .AddState("Win", win)
            .AddState("Lose", nullptr);
        // Exit time is a fraction of the clip, so 1.0 means its end: 0.5 s, or frame 30.
        controller->AddTransition("Appear", "Idle").ExitTime(1.0f);
        controller->AddTransition("Idle", "Win").If("Win");
        controller->AddTransition("Idle", "Lose").If("Sad").Equals("Stars", 0);
        // Speed defaults to 1, so this transition stays quiet until a test raises it above 5.
        controller->AddAnyStateTransition("Appear").Greater("Speed", 5.0f);

        animator = root->AddComponent<Animator>();
        animator->setController(controller);
    }

    Transform& Panel() { return panel->transform(); }

    Engine engine;
    GameObject *root = nullptr, *panel = nullptr, *badge = nullptr;
    Tinted* tinted = nullptr;
    Listener* listener = nullptr;
    Animator* animator = nullptr;
    std::shared_ptr<AnimationClip> appear, idle, win;
    std::shared_ptr<AnimatorController> controller;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateWithItsFirstPose) {
    EXPECT_EQ(animator->currentStateName(), "Appear");
    EXPECT_EQ(Panel().localPosition(), Vector3(0, -100, 0));
    EXPECT_FLOAT_EQ(tinted->tint.a, 0.0f);
}

TEST_F(AnimatorTest, KeyframesInterpolateAndActiveFlagsStep) {
    engine.RunFrames(12);  // 0.2 s at 60 frames a second
    // 0.2 s is 0.4 of the way to the key at 0.5 s: -100 + 0.4 * 100 = -60, and alpha is 0.4. The
    // badge's key at 0.25 s is not reached, and a flag does not change early.
    EXPECT_NEAR(Panel().localPosition().y, -60.0f, 1e-3f);
    EXPECT_NEAR(tinted->tint.a, 0.4f, 1e-4f);
    EXPECT_FALSE(badge->activeSelf());
    engine.RunFrames(3);  // 0.25 s
    EXPECT_TRUE(badge->activeSelf());
}

TEST_F(AnimatorTest, EventsArriveOnTheFrameTheirTimeIsReachedAndAgainOnEveryLoop) {
    engine.RunFrames(30 + 60 + 60);  // Appear (0.5 s), then two loops of Idle (1 s each)
    using Got = std::vector<std::pair<std::string, uint64_t>>;
    // Appear ends on frame 30 and Idle starts there; its clock runs from the next frame.
    EXPECT_EQ(listener->received, (Got{{"ShowBadgeAE", 15}, {"PulseAE", 60}, {"PulseAE", 120}}));
}

TEST_F(AnimatorTest, ExitTimeMovesOnWhenTheClipEnds) {
    engine.RunFrames(29);
    EXPECT_EQ(animator->currentStateName(), "Appear");
    engine.RunFrame();
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, ATriggerFiresOneTransitionAndIsUsedUp) {
    // Only Idle has a transition on this trigger, so the state machine must have left Appear
    // first.
    engine.RunFrames(31);
    animator->SetTrigger("Win");
    engine.RunFrame();
    EXPECT_EQ(animator->currentStateName(), "Win");
    EXPECT_EQ(tinted->tint, Color(1, 0, 0, 1));
    // Back in Idle, a trigger still set would lead to Win again on the next frame.
    animator->Play("Idle");
    engine.RunFrame();
    EXPECT_EQ(animator->currentStateName(), "Idle") << "the trigger was consumed by the first transition";
}

TEST_F(AnimatorTest, EveryConditionOfATransitionMustHold) {
    engine.RunFrames(31);
    animator->SetInteger("Stars", 2);
    animator->SetBool("Sad", true);
    // Sad holds but Stars is 2 and not 0, so the transition to Lose must wait.
    engine.RunFrame();
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->SetInteger("Stars", 0);
    engine.RunFrame();
    EXPECT_EQ(animator->currentStateName(), "Lose");
    EXPECT_TRUE(animator->GetBool("Sad")) << "bools stay set";
}

TEST_F(AnimatorTest, AnyStateTransitionLeavesWhicheverStateIsPlayingButNotItself) {
    engine.RunFrames(31);
    animator->SetFloat("Speed", 6.0f);
    engine.RunFrame();
    EXPECT_EQ(animator->currentStateName(), "Appear");
    // Speed is still above 5 on these frames, yet Appear keeps running: 10 of its 30 frames are
    // played. Re-entering it each frame would hold the time near zero.
    engine.RunFrames(10);
    EXPECT_NEAR(animator->normalizedTime(), 10.0f / 30.0f, 1e-4f) << "not restarted every frame";
}

TEST_F(AnimatorTest, CrossFadeBlendsFromTheCurrentPoseIntoTheNextState) {
    // The transition is added after the animator was given the controller, and still has to take
    // effect. Its fade lasts 0.5 s, which is 30 frames.
    controller->AddTransition("Lose", "Win").If("Win").Duration(0.5f);
    engine.RunFrames(31);
    animator->Play("Lose");
    // Set after Play, because Idle is then left and Lose has no clip to overwrite it. Green
    // becomes the colour the fade starts from.
    tinted->tint = Color(0, 1, 0, 1);
    animator->SetTrigger("Win");
    engine.RunFrame();
    EXPECT_TRUE(animator->IsInTransition());
    engine.RunFrames(15);  // half-way through the fade; Win itself is at 0.25 s
    Color c = tinted->tint;
    // Win at 0.25 s is (0.75, 0, 0.25). Mixed half and half with green (0, 1, 0) this gives
    // (0.375, 0.5, 0.125).
    EXPECT_NEAR(c.r, 0.5f * 0.75f, 1e-3f);
    EXPECT_NEAR(c.g, 0.5f, 1e-3f);
    EXPECT_NEAR(c.b, 0.5f * 0.25f, 1e-3f);
    engine.RunFrames(15);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(animator->currentStateName(), "Win");
    // Win's clock ran during the fade: after 30 frames it is at 0.5 s, half-way to 90 degrees.
    EXPECT_NEAR(Panel().localEulerAngles().z, 45.0f, 0.1f);
}

TEST_F(AnimatorTest, RebindRestoresDefaultsParametersAndTheDefaultState) {
    // No track of Appear touches the scale, so after Rebind only the remembered default can bring
    // the 3 back.
    Panel().setLocalScale(Vector3(3, 3, 3));  // before Idle first animates it
    engine.RunFrames(31);
    animator->SetBool("Sad", true);
    animator->SetFloat("Speed", 2.0f);
    EXPECT_NE(Panel().localScale(), Vector3(3, 3, 3));

    animator->Rebind();
    EXPECT_EQ(animator->currentStateName(), "Appear");
    EXPECT_FALSE(animator->GetBool("Sad"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.0f);
    EXPECT_EQ(Panel().localScale(), Vector3(3, 3, 3));
    EXPECT_EQ(Panel().localPosition(), Vector3(0, -100, 0));
    EXPECT_FALSE(badge->activeSelf());
}

TEST_F(AnimatorTest, ReactivationReplaysTheOpeningAnimation) {
    engine.RunFrames(40);
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(animator->currentStateName(), "Appear");
    // The first run's events are dropped, so the one counted below comes from the replay, 15
    // frames after reactivation.
    listener->received.clear();
    engine.RunFrames(15);
    EXPECT_EQ(listener->received.size(), 1u);
}

TEST_F(AnimatorTest, UnknownNamesWarnAndChangeNothing) {
    std::vector<std::string> warnings;
    int sink = Log::AddSink([&](LogLevel, std::string_view line) { warnings.emplace_back(line); });
    animator->SetBool("Win", true);  // a trigger, not a bool
    animator->SetTrigger("Nope");
    animator->Play("Nowhere");
    // The sink holds a reference to the local `warnings`, so it must be removed before that vector
    // goes out of scope.
    Log::RemoveSink(sink);
    EXPECT_EQ(warnings.size(), 3u);
    EXPECT_EQ(animator->currentStateName(), "Appear");
    // A wrong name while the controller is being built throws, unlike the calls on a running
    // animator above, which only warn.
    EXPECT_THROW(controller->AddTransition("Appear", "Nowhere"), std::invalid_argument);
}

TEST(AnimatorEvents, AnEventWithoutReceiverIsReported) {
    Engine engine;
    Log::SetEcho(false);
    auto clip = std::make_shared<AnimationClip>("Solo");
    clip->AddEvent(0, "MissingAE");
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Solo", clip);
    GameObject::Create("o")->AddComponent<Animator>()->setController(controller);
    std::vector<std::string> lines;
    int sink = Log::AddSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    // The event is at time 0 and therefore due in this first frame. The sink was added after the
    // setup, so it catches only what the frame logs.
    engine.RunFrame();
    Log::RemoveSink(sink);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("MissingAE"), std::string::npos);
}

}  // namespace
