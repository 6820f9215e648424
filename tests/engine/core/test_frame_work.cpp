#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/FrameWork.h"

using namespace eng;

namespace {
void Busy(const char* what, std::chrono::milliseconds length) {
    const FrameWork::Scope work(what);
    std::this_thread::sleep_for(length);
}
}  // namespace

// A frame names its longest outermost work, what ran inside it counting as part of it, and the next
// frame starts with nothing named. The other pieces do no work, so that a busy machine's scheduler
// cannot make one of them the longest.
TEST(FrameWork, TheLongestOutermostWorkNamesTheFrameOnce) {
    FrameWork::Take();
    Busy("short", std::chrono::milliseconds(0));
    {
        const FrameWork::Scope outer("level build");
        Busy("painting", std::chrono::milliseconds(20));
    }
    Busy("save", std::chrono::milliseconds(0));
    const FrameWork::Named named = FrameWork::Take();
    EXPECT_EQ(named.what, "level build");
    EXPECT_GE(named.seconds, 0.020);
    EXPECT_TRUE(FrameWork::Take().what.empty());
}

// Work on another thread is that thread's own, never a frame's.
TEST(FrameWork, AnotherThreadsWorkIsNotTheFrames) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    GTEST_SKIP() << "the browser build has no threads";
#endif
    FrameWork::Take();
    std::thread([] { Busy("writer", std::chrono::milliseconds(3)); }).join();
    EXPECT_TRUE(FrameWork::Take().what.empty());
}
