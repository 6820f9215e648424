/*
 * Covers sequences: timelines that hold tweens, pauses, callbacks and other sequences, and play
 * them as one. A test first builds the timeline, then either runs frames on the fixture's fixed
 * clock or jumps about with Goto, and checks the driven floats and the journal of callbacks.
 * Building comes before the first frame because a tween that has begun playing by itself can no
 * longer be added. Once added, a tween takes its time from the sequence and shares its fate,
 * whether that is completion, a kill or the loss of a target.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/core/GameObject.h"

using eng::Ease;
using eng::GameObject;
using eng::LoopType;
using eng::SequencePtr;
using eng::TweenPtr;
namespace Tweens = eng::Tweens;
using Journal = std::vector<std::string>;

namespace {

class SequenceTest : public test::TweenTest {
protected:
    float z = 0.0f, w = 0.0f;

    // Linear easing makes the value follow time directly, so expected numbers can be read off the
    // timeline. The tween keeps a reference to `value`, which must outlive it; callers pass
    // fixture fields.
    TweenPtr Linear(float& value, float end, float duration) {
        TweenPtr t = Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration);
        t->SetEase(Ease::Linear);
        return t;
    }
};

TEST_F(SequenceTest, AppendedTweensPlayOneAfterAnotherFromWhereTheLastLeft) {
    SequencePtr s = Tweens::Sequence();
    // Each start value is read when that tween's turn comes, not when it is made. At 1.5 s the
    // second is half-way from 10 to 20, hence 15; a start read up front would give 10.
    s->Append(Linear(x, 10, 1)).Append(Linear(x, 20, 1));
    s->OnComplete(Note("complete"));
    EXPECT_FLOAT_EQ(s->duration(), 2.0f);
    RunSeconds(0.5);
    EXPECT_NEAR(x, 5, 1e-3f);
    RunSeconds(1.0);
    EXPECT_NEAR(x, 15, 1e-3f);
    RunSeconds(0.6);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(journal, Journal{"complete"});
    EXPECT_FALSE(s->IsActive());
}

TEST_F(SequenceTest, IntervalsInsertAndJoinPlaceTweensOnTheTimeline) {
    SequencePtr s = Tweens::Sequence();
    // Join shares the start of the tween appended before it, while Insert takes a time on the
    // timeline as it stands. The final PrependInterval shifts both, so w moves from 0.25..0.75 to
    // 1.25..1.75.
    s->Append(Linear(x, 1, 1))       // 0..1
        .Join(Linear(y, 1, 0.5f))    // 0..0.5
        .AppendInterval(0.5f)        // 1..1.5
        .Append(Linear(z, 1, 1))     // 1.5..2.5
        .Insert(0.25f, Linear(w, 1, 0.5f))
        .PrependInterval(1);         // everything 1 s later
    s->SetAutoKill(false);
    // 1 + 1 + 0.5 + 1. The joined and inserted tweens end inside that span and add nothing.
    EXPECT_FLOAT_EQ(s->duration(), 3.5f);

    s->Goto(1.5f);
    EXPECT_NEAR(x, 0.5f, 1e-5f);
    EXPECT_NEAR(y, 1.0f, 1e-5f);
    EXPECT_NEAR(w, 0.5f, 1e-5f);
    EXPECT_EQ(z, 0.0f);
    s->Goto(3.0f);
    EXPECT_EQ(x, 1.0f);
    EXPECT_NEAR(z, 0.5f, 1e-5f);
    s->Goto(0.5f);  // backwards: everything is back at its start
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(z, 0.0f);
    EXPECT_EQ(w, 0.0f);
}

TEST_F(SequenceTest, ANestedTweensDelayMovesItAlongTheTimeline) {
    SequencePtr s = Tweens::Sequence();
    TweenPtr late = Linear(x, 1, 1);
    late->SetDelay(0.5f);
    s->Append(late).Append(Linear(y, 1, 0.5f));
    // 0.5 s of delay, then 1 s and 0.5 s. The delay takes up room, so y starts at 1.5 s and is
    // half-way at 1.75 s.
    EXPECT_FLOAT_EQ(s->duration(), 2.0f);
    RunSeconds(1.0);
    EXPECT_NEAR(x, 0.5f, 1e-3f);
    RunSeconds(0.75);
    EXPECT_NEAR(y, 0.5f, 1e-3f);
}

TEST_F(SequenceTest, CallbacksFireOnceEachTimeTheirTimeIsReached) {
    SequencePtr s = Tweens::Sequence();
    s->AppendCallback(Note("start"))
        .Append(Linear(x, 1, 1))
        .InsertCallback(0.5f, Note("middle"))
        .AppendCallback(Note("end"));
    s->SetLoops(2, LoopType::Restart).OnComplete(Note("complete"));
    // A callback at time 0 fires on the first frame. That extra frame also carries the later
    // checks just past 0.5 s and 1 s instead of right on them.
    engine.RunFrame();
    EXPECT_EQ(journal, Journal{"start"});
    RunSeconds(0.5);
    EXPECT_EQ(journal, (Journal{"start", "middle"}));
    RunSeconds(0.5);
    // One frame crosses the loop's end, so it must fire what is left of the first loop before the
    // opening callback of the second.
    EXPECT_EQ(journal, (Journal{"start", "middle", "end", "start"}));
    EXPECT_NEAR(x, 0.0f, 0.05f) << "the second loop replays from the start";
    RunSeconds(1.1);
    EXPECT_EQ(journal, (Journal{"start", "middle", "end", "start", "middle", "end", "complete"}));
    EXPECT_EQ(x, 1.0f);
}

TEST_F(SequenceTest, LoopsRestartOrPlayTheTimelineBackwards) {
    for (LoopType type : {LoopType::Restart, LoopType::Yoyo}) {
        x = 0;
        SequencePtr s = Tweens::Sequence();
        s->Append(Linear(x, 10, 1)).Append(Linear(x, 20, 1));
        s->SetLoops(-1, type);
        RunSeconds(2.5);
        // 2.5 s is 0.5 s into the second loop. Restart reads 5 there, so x's first start of 0 is
        // kept, not re-read as 20; Yoyo stands at 2 - 0.5 = 1.5 s, which is 15.
        EXPECT_NEAR(x, type == LoopType::Restart ? 5.0f : 15.0f, 1e-3f) << static_cast<int>(type);
        RunSeconds(1.0);
        EXPECT_NEAR(x, type == LoopType::Restart ? 15.0f : 5.0f, 1e-3f) << static_cast<int>(type);
        EXPECT_TRUE(s->IsPlaying());
        // An endless sequence would go on writing x during the next pass.
        s->Kill();
    }
}

TEST_F(SequenceTest, KillingOrCompletingTheSequenceReachesWhatItHolds) {
    SequencePtr s = Tweens::Sequence();
    TweenPtr first = Linear(x, 1, 1);
    TweenPtr second = Linear(y, 1, 1);
    first->OnKill(Note("first killed")).OnComplete(Note("first complete"));
    second->OnKill(Note("second killed")).OnComplete(Note("second complete"));
    s->Append(first).AppendCallback(Note("between")).Append(second).OnKill(Note("sequence killed"));
    RunSeconds(0.5);
    s->Kill();
    // The held tweens go first, in timeline order, even the one that had not started; the sequence
    // reports last. Nothing completes.
    EXPECT_EQ(journal, (Journal{"first killed", "second killed", "sequence killed"}));
    RunSeconds(2.0);
    EXPECT_NEAR(x, 0.5f, 1e-3f);
    EXPECT_FALSE(first->IsActive());

    // Completing jumps to the end: the sequence's own callbacks run, those inside it only when asked.
    for (bool withCallbacks : {false, true}) {
        x = y = 0;
        journal.clear();
        SequencePtr c = Tweens::Sequence();
        c->Append(Linear(x, 1, 1)).AppendCallback(Note("between")).Append(Linear(y, 1, 1)).OnComplete(Note("done"));
        RunSeconds(0.5);
        c->Complete(withCallbacks);
        EXPECT_EQ(x, 1.0f);
        // y's tween had not begun at 0.5 s, yet completing carries it to its end too.
        EXPECT_EQ(y, 1.0f);
        EXPECT_EQ(journal, withCallbacks ? (Journal{"between", "done"}) : (Journal{"done"}));
        EXPECT_FALSE(c->IsActive());
    }
}

TEST_F(SequenceTest, ANestedTweenIsDrivenByTheSequenceAlone) {
    SequencePtr s = Tweens::Sequence();
    TweenPtr inner = Linear(x, 1, 1);
    inner->SetLoops(-1);  // plays once inside a sequence
    s->Append(inner);
    // Neither call has an effect on a held tween: x keeps moving and the handle stays active.
    inner->Pause();
    inner->Kill();
    RunSeconds(0.5);
    EXPECT_NEAR(x, 0.5f, 1e-3f);
    EXPECT_TRUE(inner->IsActive());
    RunSeconds(0.6);
    EXPECT_EQ(x, 1.0f);
    EXPECT_FALSE(s->IsActive());

    // A tween that already plays on its own, or one in another sequence, cannot be taken.
    TweenPtr running = Linear(y, 1, 1);
    RunSeconds(0.1);
    SequencePtr other = Tweens::Sequence();
    other->Append(running).Append(inner);
    // Both were refused, so the timeline is still empty, and the refusal leaves the running tween
    // playing.
    EXPECT_EQ(other->duration(), 0.0f);
    EXPECT_TRUE(running->IsPlaying());
}

TEST_F(SequenceTest, SequencesNestAndEaseTheirTimeline) {
    SequencePtr inner = Tweens::Sequence();
    inner->Append(Linear(x, 1, 1)).Append(Linear(y, 1, 1));
    SequencePtr outer = Tweens::Sequence();
    outer->AppendInterval(1).Append(inner);
    outer->SetEase(Ease::InQuad).SetAutoKill(false);
    EXPECT_FLOAT_EQ(outer->duration(), 3.0f);
    outer->Goto(1.5f);  // eased: timeline at 3 x (0.5)^2 = 0.75
    EXPECT_EQ(x, 0.0f);
    outer->Goto(2.4f);  // 3 x 0.8^2 = 1.92 s: 0.92 into the first tween
    EXPECT_NEAR(x, 0.92f, 1e-4f);
    outer->Goto(3.0f);
    EXPECT_EQ(y, 1.0f);
}

TEST_F(SequenceTest, DiesWithTheTargetOfAnyTweenItHolds) {
    GameObject* go = GameObject::Create("button");
    SequencePtr s = Tweens::Sequence();
    // The sequence is given no target of its own; the punch's transform is enough to tie it to the
    // object. The callback is due at 0.5 s, after the object goes at 0.2 s, so an empty journal
    // shows that the whole sequence stopped.
    s->Append(Tweens::PunchScale(go->transform(), {0.1f, 0.1f, 0.1f}, 0.5f))
        .AppendCallback(Note("after"))
        .AppendInterval(1)
        .SetLoops(-1);
    RunSeconds(0.2);
    eng::Destroy(go);
    RunSeconds(1.0);
    EXPECT_FALSE(s->IsActive());
    EXPECT_TRUE(journal.empty());
}

}  // namespace
