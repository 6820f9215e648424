/*
 * Covers single tweens through their whole life: delay, start, updates, loops, completion and
 * death. A test makes a tween from a getter, a setter, an end value and a duration, sets options
 * on the returned handle, then runs fixed 60 Hz frames or calls Goto and checks the value and the
 * callbacks that ran. Tweens play without being told to and are killed on completion unless
 * auto-kill is turned off. The handle shares ownership, so it can still be queried after the tween
 * is dead. Later tests cover targets that are destroyed and callbacks that kill, complete, restart
 * or create tweens in mid-update.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using eng::Color;
using eng::Ease;
using eng::GameObject;
using eng::LoopType;
using eng::Quaternion;
using eng::TweenPtr;
using eng::Vector2;
using eng::Vector3;
namespace Tweens = eng::Tweens;
using test::TweenTest;
using Journal = std::vector<std::string>;

namespace {

TEST_F(TweenTest, StartsFromTheValueAtTheEndOfItsDelayWithTheDefaultOutQuad) {
    int starts = 0;
    TweenPtr t = TweenX(10.0f, 1.0f);
    t->SetDelay(0.5f).OnStart([&] { ++starts; });
    engine.RunFrames(10);
    x = 2.0f;  // changed during the delay: the tween starts from here
    // 29 frames are 0.483 s, just short of the delay, and the next two reach 0.517 s. Frame 30
    // falls right on the boundary, so nothing is asserted there.
    engine.RunFrames(19);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(x, 2.0f);
    engine.RunFrames(2);
    EXPECT_EQ(starts, 1);

    engine.RunFrames(29);  // 1 s in, half of the motion
    // Out-quadratic covers 3/4 of the way in half the time: 2 + 8 x 0.75 = 8.
    EXPECT_NEAR(x, 2.0f + 8.0f * 0.75f, 1e-3f);
    RunSeconds(0.5);
    EXPECT_EQ(x, 10.0f);
    EXPECT_TRUE(t->IsComplete());
    EXPECT_FALSE(t->IsActive()) << "killed once complete";
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(activeTweens(), 0u);
}

TEST_F(TweenTest, EveryValueKindInterpolates) {
    int n = 0;
    Vector2 v2;
    Color c = Color::black();
    Quaternion q;
    // Puts a tween at `time` without running a frame. Linear easing keeps the expected values
    // plain fractions of the end, and with auto-kill off the handle can be sent elsewhere
    // afterwards.
    auto show = [](const TweenPtr& t, float time) {
        t->SetEase(Ease::Linear).SetAutoKill(false);
        t->Goto(time);
    };
    TweenPtr count = Tweens::To([&] { return n; }, [&](int v) { n = v; }, 10, 1.0f);
    // Whole numbers round half to even.
    show(count, 0.25f);
    // 2.5 gives 2, and below 3.5 and 4.5 both give 4. Rounding halves up would give 3, 4 and 5.
    EXPECT_EQ(n, 2);
    count->Goto(0.35f);
    EXPECT_EQ(n, 4);
    count->Goto(0.45f);
    EXPECT_EQ(n, 4);
    // The getter decides the kind: a float tween stays smooth with an end written as a whole number.
    show(Tweens::To([this] { return x; }, [this](float v) { x = v; }, 1, 1.0f), 0.3f);
    EXPECT_FLOAT_EQ(x, 0.3f);
    // 0.5 s of a 2 s tween is a quarter of the way. The fourth argument is the duration, and Goto
    // takes seconds, not a fraction.
    show(Tweens::To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2(2, -4), 2.0f), 0.5f);
    EXPECT_FLOAT_EQ(v2.x, 0.5f);
    EXPECT_FLOAT_EQ(v2.y, -1.0f);
    // Black starts opaque, so alpha runs from 1 down to 0 and is 0.5 half-way.
    show(Tweens::To([&] { return c; }, [&](Color v) { c = v; }, Color(1, 0.5f, 0, 0), 1.0f), 0.5f);
    EXPECT_EQ(c, Color(0.5f, 0.25f, 0, 0.5f));
    show(Tweens::To([&] { return q; }, [&](Quaternion v) { q = v; }, Quaternion::Euler(0, 90, 0), 1.0f), 0.5f);
    EXPECT_EQ(q, Quaternion::Euler(0, 45, 0));
}

TEST_F(TweenTest, TransformShortcutsMoveScaleAndRotateTheShorterWay) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().setPosition({10, 0, 0});
    parent->transform().setLocalEulerAngles({0, 90, 0});
    GameObject* child = GameObject::Create("child", &parent->transform());
    eng::Transform& t = child->transform();
    GameObject* other = GameObject::Create("other");
    other->transform().setLocalEulerAngles({0, 350, 0});

    // Move works in world space and LocalRotate in the parent's, which is why the parent is both
    // shifted and turned: mixing up the two spaces would show in the end values.
    Tweens::Move(t, {12, 1, 0}, 1.0f);
    Tweens::Scale(t, 2.0f, 1.0f);
    Tweens::LocalRotate(t, {0, 30, 0}, 1.0f);
    Tweens::Rotate(other->transform(), {0, 10, 0}, 1.0f)->SetEase(Ease::Linear);
    RunSeconds(0.5);
    // From 350 to 10 degrees goes through 0, not back round through 180.
    EXPECT_LT(Quaternion::Angle(other->transform().rotation(), Quaternion::identity()), 0.01f);
    RunSeconds(0.6);
    EXPECT_EQ(t.position(), Vector3(12, 1, 0));
    EXPECT_EQ(t.localScale(), Vector3(2, 2, 2));
    EXPECT_NEAR(t.localEulerAngles().y, 30.0f, 1e-3f);
    // The parent's 90 degrees plus the local 30.
    EXPECT_NEAR(t.eulerAngles().y, 120.0f, 1e-3f);
    EXPECT_NEAR(other->transform().eulerAngles().y, 10.0f, 1e-3f);

    Tweens::LocalMove(t, {0, 0, 3}, 0.5f);
    RunSeconds(0.5);
    EXPECT_EQ(t.localPosition(), Vector3(0, 0, 3));
}

TEST_F(TweenTest, RelativeEndsAndFromTweens) {
    x = 5.0f;
    // The end becomes an offset from the starting value: 5 + 3 = 8.
    TweenX(3.0f, 1.0f)->SetRelative();
    RunSeconds(1.1);
    EXPECT_EQ(x, 8.0f);

    x = 5.0f;
    // From swaps the ends: the given value becomes the start and the current 5 becomes the end. It
    // is applied inside the call, before any frame, so the old value is never drawn first.
    TweenX(1.0f, 1.0f)->From();
    EXPECT_EQ(x, 1.0f) << "jumps to the from value at once";
    RunSeconds(1.1);
    EXPECT_EQ(x, 5.0f);

    x = 5.0f;
    // With true the given value is an offset, so the tween starts at 5 + 2 = 7 and returns to 5.
    TweenX(2.0f, 1.0f)->From(true);
    EXPECT_EQ(x, 7.0f);
    RunSeconds(1.1);
    EXPECT_EQ(x, 5.0f);
}

TEST_F(TweenTest, AnAuthoredCurveShapesTheMotion) {
    // Up and back down, with the curve's own time running to 2 over the tween's 1 s.
    TweenX(10.0f, 1.0f)->SetEase(eng::AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 0}}));
    RunSeconds(0.5);
    // 0.5 s of 1 s maps to time 1 on the 2 s curve, its top key. At 0.75 s the curve is at 1.5,
    // half-way down, which gives 5.
    EXPECT_NEAR(x, 10.0f, 1e-3f);
    RunSeconds(0.25);
    EXPECT_NEAR(x, 5.0f, 1e-2f);
    RunSeconds(0.3);
    // Completion writes the curve's last value, 0, and does not force the tween's end of 10.
    EXPECT_EQ(x, 0.0f);
}

// One position in a looped 0-to-1 tween whose loops last 1 s each. `time` counts seconds across
// all loops, and `loops` of -1 means endless.
struct LoopCase {
    LoopType type;
    int loops;
    Ease ease;
    float time;
    float expected;
};

TEST_F(TweenTest, LoopsRestartGoBackAndForthOrCarryOn) {
    const LoopCase cases[] = {
        {LoopType::Restart, 2, Ease::Linear, 1.25f, 0.25f},
        {LoopType::Restart, 2, Ease::Linear, 2.0f, 1.0f},
        {LoopType::Yoyo, 2, Ease::Linear, 1.25f, 0.75f},
        {LoopType::Yoyo, 2, Ease::Linear, 2.0f, 0.0f},
        {LoopType::Yoyo, 3, Ease::Linear, 3.0f, 1.0f},
        // The way back is the way out played backwards: the ease is mirrored in time.
        {LoopType::Yoyo, 2, Ease::OutQuad, 1.25f, 0.9375f},
        {LoopType::Incremental, 3, Ease::Linear, 1.5f, 1.5f},
        {LoopType::Incremental, 3, Ease::Linear, 3.0f, 3.0f},
        {LoopType::Restart, -1, Ease::Linear, 7.5f, 0.5f},
        {LoopType::Yoyo, -1, Ease::Linear, 7.25f, 0.75f},
    };
    for (const LoopCase& c : cases) {
        // The start value is read when the tween first moves, so what the last case left in x
        // would shift every expected value.
        x = 0.0f;
        TweenPtr t = TweenX(1.0f, 1.0f);
        t->SetLoops(c.loops, c.type).SetEase(c.ease).SetAutoKill(false);
        t->Goto(c.time);
        // The mirrored ease reads OutQuad at 0.75, which is 0.9375; easing the way back afresh
        // would give 1 - 0.4375 = 0.5625. A time right on the last loop's end holds that loop's
        // final value and does not wrap to a new start.
        EXPECT_NEAR(x, c.expected, 1e-5f) << static_cast<int>(c.type) << " x" << c.loops << " at " << c.time;
        t->Kill();
    }
}

TEST_F(TweenTest, LoopedTweensCompleteOnceAfterTheLastLoopOrNever) {
    int completes = 0;
    // Three half-second loops end at 1.5 s, between the two checks. The third runs forwards, so x
    // finishes on 1.
    TweenX(1.0f, 0.5f)->SetLoops(3, LoopType::Yoyo).OnComplete([&] { ++completes; });
    RunSeconds(1.4);
    EXPECT_EQ(completes, 0);
    RunSeconds(0.2);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(x, 1.0f);

    TweenPtr endless = TweenX(5.0f, 0.5f);
    endless->SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
    RunSeconds(10.1);
    EXPECT_TRUE(endless->IsPlaying());
    // This tween started from the 1 that the first one left, which sets the lower bound.
    EXPECT_GE(x, 1.0f);
    EXPECT_LE(x, 5.0f);
    endless->Complete();  // an endless tween has no end to jump to
    EXPECT_TRUE(endless->IsPlaying());
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameIsPaused) {
    eng::Time::setTimeScale(0.0f);
    TweenPtr scaled = TweenX(1.0f, 0.5f);
    TweenPtr real = Tweens::To([this] { return y; }, [this](float v) { y = v; }, 1.0f, 0.5f);
    // Makes the tween follow unscaled time. With the time scale at 0, frames still advance that
    // clock by 1/60 s, so 0.6 s covers the whole tween, while the scaled one does not move at all.
    real->SetUpdate(true);
    RunSeconds(0.6);
    EXPECT_EQ(x, 0.0f);
    EXPECT_TRUE(scaled->IsPlaying());
    EXPECT_EQ(y, 1.0f);
    EXPECT_FALSE(real->IsActive());
}

TEST_F(TweenTest, KillAndCompleteRunEachCallbackOnce) {
    // One way to interfere with a tween half-way through, with the value it should leave and the
    // callbacks it should cause, in order. 0.75 is out-quadratic at half time.
    struct Case {
        const char* name;
        std::function<void(eng::Tween&)> act;
        float value;
        Journal calls;
    };
    const Case cases[] = {
        {"kill", [](eng::Tween& t) { t.Kill(); }, 0.75f, {"kill"}},
        {"kill completing", [](eng::Tween& t) { t.Kill(true); }, 1.0f, {"update", "complete", "kill"}},
        {"complete", [](eng::Tween& t) { t.Complete(); }, 1.0f, {"update", "complete", "kill"}},
        {"pause", [](eng::Tween& t) { t.Pause(); }, 0.75f, {}},
    };
    for (const Case& c : cases) {
        x = 0.0f;
        TweenPtr t = TweenX(1.0f, 1.0f);
        RunSeconds(0.5);
        // Callbacks are attached only after the first half has played, so the journal holds just
        // what `act` and the second after it bring about.
        journal.clear();
        t->OnUpdate(Note("update")).OnComplete(Note("complete")).OnKill(Note("kill"));
        c.act(*t);
        // Long enough for the tween to have finished by itself had the action not stopped it.
        RunSeconds(1.0);
        EXPECT_NEAR(x, c.value, 1e-3f) << c.name;
        EXPECT_EQ(journal, c.calls) << c.name;

        // Only the paused tween is still alive here. It is killed so that it does not linger into
        // later passes.
        if (t->IsActive()) {
            t->Kill();
            continue;
        }
        // Whatever is done to a dead tween's handle, nothing happens.
        journal.clear();
        t->Kill();
        t->Play();
        t->Restart();
        t->Goto(0.1f);
        t->Complete();
        t->Kill(true);
        RunSeconds(0.1);
        EXPECT_TRUE(journal.empty()) << c.name;
        EXPECT_NEAR(x, c.value, 1e-3f) << c.name;
    }
}

TEST_F(TweenTest, PausedTweensHoldAndResume) {
    TweenPtr t = TweenX(1.0f, 1.0f);
    t->SetEase(Ease::Linear);
    RunSeconds(0.25);
    t->Pause();
    EXPECT_FALSE(t->IsPlaying());
    RunSeconds(1.0);
    EXPECT_NEAR(x, 0.25f, 1e-4f);
    t->Play();
    RunSeconds(0.5);
    // 0.25 s before the pause and 0.5 s after it; the paused second does not count.
    EXPECT_NEAR(x, 0.75f, 1e-4f);
}

TEST_F(TweenTest, WithoutAutoKillItCanBeReplayedAndSentAnywhere) {
    int completes = 0;
    TweenPtr t = TweenX(1.0f, 1.0f);
    t->SetEase(Ease::Linear).SetDelay(0.5f).SetAutoKill(false).OnComplete([&] { ++completes; });
    // Delay and motion together take 1.5 s. Without auto-kill the finished tween stays active but
    // no longer plays.
    RunSeconds(1.6);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(t->IsActive());
    EXPECT_TRUE(t->IsComplete());
    EXPECT_FALSE(t->IsPlaying());

    t->Restart();
    // The start value found on the first run is kept. Reading it again would give 1, and the
    // replay would not move.
    EXPECT_EQ(x, 0.0f) << "back at the start at once";
    RunSeconds(0.75);
    EXPECT_NEAR(x, 0.25f, 1e-4f) << "the delay counts again";
    // False skips the delay, so 0.5 s later the motion itself is half done.
    t->Restart(false);
    RunSeconds(0.5);
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    RunSeconds(0.6);
    EXPECT_EQ(completes, 2);

    // Goto counts from the end of the delay: 0.4 s here is 0.4 of the motion, though the delay is
    // 0.5 s.
    t->Goto(0.4f);
    EXPECT_NEAR(x, 0.4f, 1e-6f);
    RunSeconds(0.5);
    EXPECT_NEAR(x, 0.4f, 1e-6f) << "Goto leaves it paused";
    t->Goto(0.2f, true);
    RunSeconds(0.5);
    // 0.2 from the jump plus 0.5 s of play; the second argument of Goto lets it run on.
    EXPECT_NEAR(x, 0.7f, 1e-4f);
}

TEST_F(TweenTest, RestartingFromItsOwnCompletionRepeatsIt) {
    // A motion that starts over whenever it completes, delay included.
    int completes = 0;
    TweenPtr t = TweenX(1.0f, 0.5f);
    t->SetDelay(0.25f).OnComplete([&] {
        ++completes;
        // Auto-kill is still on, so a restart made here has to win over the kill that would
        // otherwise follow completion.
        t->Restart();
    });
    RunSeconds(1.6);
    // A cycle lasts 0.75 s, so completions fall at 0.75 s and 1.5 s, and at 1.6 s the third delay
    // is still running.
    EXPECT_EQ(completes, 2);
    EXPECT_TRUE(t->IsPlaying());
    EXPECT_NEAR(x, 0.0f, 1e-6f) << "in the delay again, at the start";
    // The callback refers to this function's locals, so the tween is ended before they go out of
    // scope.
    t->Kill();
}

TEST_F(TweenTest, DiesSilentlyWithItsTargetAndNeverTouchesItAfterwards) {
    GameObject* go = GameObject::Create("target");
    int writes = 0;
    TweenPtr scale = Tweens::Scale(go->transform(), 3.0f, 1.0f);
    // Its getter and setter never touch the object, so only the target set below can tie the two
    // together.
    TweenPtr bound = Tweens::To([] { return 0.0f; }, [&](float) { ++writes; }, 1.0f, 1.0f);
    bound->SetTarget(go).SetDelay(0.1f).OnComplete(Note("complete")).OnKill(Note("kill"));
    RunSeconds(0.25);
    eng::Destroy(go);
    engine.RunFrame();  // the object goes at the end of this frame
    EXPECT_EQ(engine.objectCount(), 0u) << "the tweens did not keep it";
    int before = writes;
    RunSeconds(1.0);
    EXPECT_EQ(writes, before);
    EXPECT_FALSE(scale->IsActive());
    EXPECT_FALSE(bound->IsActive());
    // This differs from an explicit kill, which does run OnKill.
    EXPECT_TRUE(journal.empty()) << "its callbacks belonged to the object too";
    EXPECT_EQ(activeTweens(), 0u);
}

TEST_F(TweenTest, KillByTargetReachesOnlyThatObjectsTweens) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    TweenPtr move = Tweens::LocalMove(a->transform(), {1, 0, 0}, 1.0f);
    TweenPtr value = TweenX(4.0f, 1.0f);
    // A target is matched by address. This float tween moves nothing on the transform but is found
    // through it, which makes the count below 2.
    value->SetTarget(&a->transform());
    TweenPtr other = Tweens::LocalMove(b->transform(), {1, 0, 0}, 1.0f);
    RunSeconds(0.1);
    EXPECT_EQ(Tweens::Kill(&a->transform()), 2);
    EXPECT_FALSE(move->IsActive());
    EXPECT_FALSE(value->IsActive());
    EXPECT_TRUE(other->IsActive());
    EXPECT_EQ(Tweens::Kill(a), 0) << "tied to the transform, not the object";

    TweenPtr again = Tweens::Scale(a->transform(), 2.0f, 1.0f);
    // No frame has run since this tween was made, yet completing still writes its end value.
    EXPECT_EQ(Tweens::Kill(&a->transform(), true), 1);
    EXPECT_EQ(a->transform().localScale(), Vector3(2, 2, 2)) << "completed on the way out";
}

TEST_F(TweenTest, CallbacksMayKillAnyTweenIncludingTheirOwn) {
    GameObject* go = GameObject::Create("go");
    TweenPtr selfKilling = TweenX(1.0f, 1.0f);
    // The callback holds a handle to its own tween, a cycle that would keep it alive for good
    // unless its death drops the callbacks.
    selfKilling->OnUpdate([self = selfKilling] { self->Kill(); }).OnKill(Note("self"));
    std::weak_ptr<eng::Tween> watch = selfKilling;
    // Leaves only the weak pointer on the test's side, so its expiry later proves that nothing
    // else held on.
    selfKilling.reset();
    TweenPtr victim = Tweens::Scale(go->transform(), 2.0f, 1.0f);
    victim->OnKill(Note("victim"));
    TweenPtr killer = Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, 0.2f);
    killer->SetTarget(&go->transform()).OnComplete([&] {
        journal.push_back("complete");
        Tweens::Kill(&go->transform(), true);  // itself among them
    }).OnKill(Note("killer"));
    RunSeconds(0.5);
    // "complete" appears once although the killer is asked to complete again while already
    // completing. The victim is finished early, at 0.2 s of its 1 s, which accounts for the full
    // scale below.
    EXPECT_EQ(journal, (Journal{"self", "complete", "victim", "killer"}));
    EXPECT_EQ(go->transform().localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(activeTweens(), 0u);
    EXPECT_TRUE(watch.expired()) << "a dead tween lets go of what its callbacks captured, itself included";
}

TEST_F(TweenTest, CallbacksMayCompleteTheirOwnTweenOrSequence) {
    TweenPtr t = TweenX(1.0f, 1.0f);
    t->OnUpdate([&] {
        journal.push_back("update");
        // Completing normally runs the update callback as well; called from inside that callback
        // it must not run it again, or this would recurse. The journal therefore has a single
        // "update".
        t->Complete();
    }).OnComplete(Note("complete")).OnKill(Note("kill"));
    eng::SequencePtr s = Tweens::Sequence();
    // The callback kills the sequence at 0.1 s with a second of interval still ahead. Passing true
    // completes it first, so "sequence" is recorded.
    s->AppendInterval(0.1f).AppendCallback([&] { s->Kill(true); }).AppendInterval(1).OnComplete(Note("sequence"));
    RunSeconds(0.5);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(journal, (Journal{"update", "complete", "kill", "sequence"}));
    EXPECT_FALSE(s->IsActive());
}

TEST_F(TweenTest, TweensMadeInACallbackStartOnTheNextFrame) {
    TweenPtr second;
    TweenX(1.0f, 0.1f)->SetEase(Ease::Linear).OnComplete([&] {
        second = Tweens::To([this] { return y; }, [this](float v) { y = v; }, 1.0f, 1.0f);
        second->SetEase(Ease::Linear);
    });
    while (!second) engine.RunFrame();
    // The new tween was made in the middle of an update, which must not advance it as well. Its
    // first step comes with the next frame and is exactly 1/60 s.
    EXPECT_EQ(y, 0.0f);
    engine.RunFrame();
    EXPECT_NEAR(y, 1.0f / 60.0f, 1e-5f);
}

}  // namespace
