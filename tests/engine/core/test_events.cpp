/*
 * Checks how long a listener stays attached: its subscription handle decides, unless it was added
 * for one raise only. Listeners may also come and go while a raise is running.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"

using eng::Event;
using eng::Subscription;

namespace {

TEST(Events, SubscriptionRemovesItsListenerWhenDestroyed) {
    Event<int> e;
    int sum = 0;
    {
        Subscription s = e.Add([&](int v) { sum += v; });
        EXPECT_TRUE(e.HasListeners());
        e.Raise(2);
    }
    EXPECT_FALSE(e.HasListeners());
    e.Raise(5);
    EXPECT_EQ(sum, 2);
}

TEST(Events, ListenersLeavingAndJoiningDuringARaiseAreSafe) {
    Event<> e;
    std::vector<std::string> calls;
    Subscription a, b, c;
    a = e.Add([&] {
        calls.push_back("a");
        // b was added after a, so it is dropped before its turn and the first raise records only
        // "a".
        b.Reset();                                            // a later listener leaves
        a.Reset();                                            // and the running one too
        c = e.Add([&] { calls.push_back("c"); });             // joins for the next raise
    });
    b = e.Add([&] { calls.push_back("b"); });
    e.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    e.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
}

TEST(Events, ASubscriptionOutlivingItsEventIsHarmless) {
    Subscription s;
    {
        Event<> e;
        s = e.Add([] {});
    }
    // The event died first, so the handle has to report itself inactive and Reset has nothing left
    // to remove.
    EXPECT_FALSE(s.active());
    s.Reset();
}

TEST(Events, OneShotListenersRunOnce) {
    Event<> e;
    int n = 0;
    e.AddOnce([&] { ++n; });
    e.Raise();
    e.Raise();
    EXPECT_EQ(n, 1);
    EXPECT_FALSE(e.HasListeners());
}

}  // namespace
