/*
 * Checks on which frame coroutines resume and what ends them early. Each test starts routines on a
 * host component, steps the engine and reads back frame numbers or counters. A routine runs inside
 * StartCoroutine up to its first wait, and later parts run within engine frames. The frame count
 * serves as the clock, at 60 frames to the second.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace eng;

namespace {

struct Host : Component {
    ENG_COMPONENT(Host)
};

// Records the frame on which each step of a routine runs.
struct Steps {
    std::vector<std::pair<std::string, uint64_t>> at;
    void Mark(std::string s) { at.emplace_back(std::move(s), Time::frameCount()); }
};

// Counts live frames, to prove that stopping destroys them.
struct Guard {
    // A local of a coroutine is destroyed with its frame, even if the routine is suspended at a
    // wait. The counter therefore returns to zero only when no frame holding a Guard is left.
    int* live;
    explicit Guard(int* l) : live(l) { ++*live; }
    ~Guard() { --*live; }
};

class RoutineTest : public ::testing::Test {
protected:
    // Members are initialised in order of declaration, so the engine has to stand before the host
    // object created in it.
    Engine engine;
    Host* host = GameObject::Create("host")->AddComponent<Host>();
};

TEST_F(RoutineTest, WaitsEndOnTheExactFrameUnderTheFixedClock) {
    Steps s;
    engine.RunFrame();  // frame 1
    // State comes in as parameters because a coroutine frame keeps its parameters but not the
    // captures of its lambda, which stay in the lambda object.
    auto routine = [](Steps& s) -> Routine {
        s.Mark("start");
        co_await NextFrame();
        s.Mark("next");
        co_await WaitForSeconds(1.0f);
        s.Mark("1s");
        co_await WaitForSecondsRealtime(0.5f);
        s.Mark("0.5s real");
        co_await WaitForSeconds(0.0f);
        s.Mark("0s");
    };
    host->StartCoroutine(routine(s));
    engine.RunFrames(200);
    using P = std::pair<std::string, uint64_t>;
    // "start" runs at once, still in frame 1. One second from frame 2 ends at 62, half a second
    // more at 92, and a wait of zero still costs one frame.
    EXPECT_EQ(s.at, (std::vector<P>{{"start", 1}, {"next", 2}, {"1s", 62}, {"0.5s real", 92}, {"0s", 93}}));
    EXPECT_EQ(host->runningCoroutineCount(), 0u);
}

TEST_F(RoutineTest, ScaledWaitsFollowTimeScaleButRealtimeOnesDoNot) {
    Steps s;
    auto scaled = [](Steps& s) -> Routine {
        co_await WaitForSeconds(0.5f);
        s.Mark("scaled");
    };
    auto real = [](Steps& s) -> Routine {
        co_await WaitForSecondsRealtime(0.5f);
        s.Mark("real");
    };
    Time::setTimeScale(0.5f);
    host->StartCoroutine(scaled(s));
    host->StartCoroutine(real(s));
    engine.RunFrames(120);
    ASSERT_EQ(s.at.size(), 2u);
    // At half speed 0.5 scaled seconds take a full real second, so 60 frames, while the realtime
    // wait needs only 30.
    EXPECT_EQ(s.at[0], std::make_pair(std::string("real"), uint64_t{30}));
    EXPECT_EQ(s.at[1], std::make_pair(std::string("scaled"), uint64_t{60}));
}

TEST_F(RoutineTest, WaitUntilAndNestedRoutines) {
    bool flag = false;
    Steps s;
    auto child = [](Steps& s, bool& flag) -> Routine {
        co_await WaitUntil([&] { return flag; });
        s.Mark("child");
    };
    auto parent = [child](Steps& s, bool& flag) -> Routine {
        co_await child(s, flag);
        s.Mark("parent");
        co_await WaitWhile([&] { return flag; });
        s.Mark("done");
    };
    host->StartCoroutine(parent(s, flag));
    engine.RunFrames(5);
    EXPECT_TRUE(s.at.empty());
    flag = true;
    engine.RunFrame();
    ASSERT_EQ(s.at.size(), 2u);
    EXPECT_EQ(s.at[0].second, s.at[1].second) << "the parent resumes in the frame its child ends";
    // The parent now sits in WaitWhile, which holds it for as long as the flag is true.
    flag = false;
    engine.RunFrame();
    EXPECT_EQ(s.at.back().first, "done");
}

TEST_F(RoutineTest, WaitForFixedUpdateResumesAfterAPhysicsStep) {
    struct Stepper : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    Stepper* st = host->gameObject().AddComponent<Stepper>();
    int seen = -1;
    auto r = [](Stepper* st, int& seen) -> Routine {
        co_await WaitForFixedUpdate();
        seen = st->steps;
    };
    engine.RunFrame();
    host->StartCoroutine(r(st, seen));
    engine.RunFrame();
    // Seeing 2 shows that the routine resumed after FixedUpdate had counted in that frame, not
    // before it.
    EXPECT_EQ(seen, 2);
}

// Stopping, disabling, deactivating and destroying all end a waiting routine for good.
enum class Ender { Stop, StopAll, Disable, Deactivate, Destroy };
class RoutineEndTest : public RoutineTest, public ::testing::WithParamInterface<Ender> {};

TEST_P(RoutineEndTest, NoWaitOfAStoppedRoutineEverResumes) {
    int live = 0, resumed = 0;
    auto r = [](int* live, int* resumed) -> Routine {
        Guard g(live);
        co_await WaitForSeconds(0.1f);
        ++*resumed;
    };
    CoroutineHandle h = host->StartCoroutine(r(&live, &resumed));
    // The routine has already run up to its wait, so its Guard exists before any frame is run.
    EXPECT_EQ(live, 1);
    switch (GetParam()) {
        case Ender::Stop: host->StopCoroutine(h); break;
        case Ender::StopAll: host->StopAllCoroutines(); break;
        case Ender::Disable: host->setEnabled(false); break;
        case Ender::Deactivate: host->gameObject().SetActive(false); break;
        // The host is gone after the next frame, so the code below touches it only in the Disable
        // and Deactivate cases.
        case Ender::Destroy: eng::Destroy(&host->gameObject()); break;
    }
    engine.RunFrame();
    EXPECT_EQ(live, 0) << "the routine's frame is destroyed, its locals cleaned up";
    // Switching the component or object back on must not revive the routine. The 30 frames that
    // follow last half a second, well past its wait of 0.1 seconds.
    if (GetParam() == Ender::Disable) host->setEnabled(true);
    if (GetParam() == Ender::Deactivate) host->gameObject().SetActive(true);
    engine.RunFrames(30);
    EXPECT_EQ(resumed, 0);
}

INSTANTIATE_TEST_SUITE_P(Enders, RoutineEndTest,
                         ::testing::Values(Ender::Stop, Ender::StopAll, Ender::Disable, Ender::Deactivate,
                                           Ender::Destroy));

TEST_F(RoutineTest, ARoutineMayStopAllRoutinesOfItsOwnComponent) {
    int live = 0, after = 0, other = 0;
    auto waiting = [](int* live, int* other) -> Routine {
        Guard g(live);
        co_await WaitForSeconds(1.0f);
        ++*other;
    };
    auto stopper = [](Host* h, int* live, int* after) -> Routine {
        Guard g(live);
        co_await NextFrame();
        // The caller is among the routines being stopped. It still reaches its next co_await, so
        // after ends at 1, and then its frame is destroyed like that of the waiting one.
        h->StopAllCoroutines();
        ++*after;  // runs on to its next suspension, like any code after a stop
        co_await NextFrame();
        ++*after;
    };
    host->StartCoroutine(waiting(&live, &other));
    host->StartCoroutine(stopper(host, &live, &after));
    engine.RunFrames(100);
    EXPECT_EQ(live, 0);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(other, 0);
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndEnded) {
    std::vector<std::string> errors;
    Log::SetEcho(false);
    int sink = Log::AddSink([&](LogLevel l, std::string_view s) {
        if (l == LogLevel::Error) errors.emplace_back(s);
    });
    auto child = []() -> Routine {
        co_await NextFrame();
        // The exception passes through the parent's co_await, so the line after it never runs.
        // Both routines end, yet the error is logged once.
        throw std::runtime_error("child failed");
    };
    auto parent = [child](bool* reached) -> Routine {
        co_await child();
        *reached = true;
    };
    bool reached = false;
    host->StartCoroutine(parent(&reached));
    engine.RunFrames(3);
    Log::RemoveSink(sink);
    Log::SetEcho(true);
    EXPECT_FALSE(reached);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("child failed"), std::string::npos);
    EXPECT_EQ(host->runningCoroutineCount(), 0u);
}

TEST_F(RoutineTest, ARoutineThatEndsBeforeItsFirstWaitLeavesNothingBehind) {
    int runs = 0;
    auto r = [](int* n) -> Routine {
        ++*n;
        co_return;
    };
    const CoroutineHandle h = host->StartCoroutine(r(&runs));  // started between frames
    EXPECT_EQ(runs, 1);
    // The body ran to its end inside StartCoroutine, so the finished routine must not stay in the
    // component's count.
    EXPECT_EQ(host->runningCoroutineCount(), 0u);
    host->StopCoroutine(h);  // stopping what already ended does nothing
    engine.RunFrames(2);
    EXPECT_EQ(runs, 1);
}

TEST_F(RoutineTest, StartingOnAnInactiveComponentIsRefused) {
    Log::SetEcho(false);
    host->gameObject().SetActive(false);
    auto r = []() -> Routine { co_return; };
    // A refused start returns a handle that tests as false.
    EXPECT_FALSE(host->StartCoroutine(r()));
    Log::SetEcho(true);
}

}  // namespace
