/*
 * Moves control between nested routines and records what the innermost one waits for. Awaiting a
 * child makes it the leaf of the shared state and ending it restores the parent, so resuming the
 * leaf continues at the deepest suspension point.
 */
#include "engine/core/Routine.h"

#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace eng {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.parent) {
        // Hand control straight back to the routine that awaited this one.
        if (p.state) p.state->leaf = p.parent;
        return p.parent;
    }
    // No parent is left: resume() returns to its caller, and the frame stays suspended at its end
    // so done() and error can still be read.
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& c = child.promise();
    c.parent = parent;
    c.state = parent.promise().state;
    if (c.state) c.state->leaf = child;
    return child;
}

void detail::WaitAwaiter::await_suspend(Routine::Handle h) {
    RoutineState* s = h.promise().state;
    if (!s) return;
    s->wait = std::move(wait);
    s->wait.frame = Time::frameCount();
}

namespace {
detail::WaitAwaiter Make(WaitKind kind, double until = 0, std::function<bool()> pred = {}) {
    detail::WaitAwaiter a;
    a.wait.kind = kind;
    a.wait.until = until;
    a.wait.predicate = std::move(pred);
    return a;
}
}  // namespace

detail::WaitAwaiter WaitForSeconds(float seconds) {
    // The end is fixed at the call, not at the co_await: 0.5 seconds asked for at time 10 end at
    // 10.5.
    return Make(WaitKind::Seconds, Time::timeAsDouble() + seconds);
}
detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
    return Make(WaitKind::SecondsRealtime, Time::unscaledTimeAsDouble() + seconds);
}
detail::WaitAwaiter NextFrame() { return Make(WaitKind::Frame); }
detail::WaitAwaiter WaitForFixedUpdate() { return Make(WaitKind::FixedStep); }
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return Make(WaitKind::Until, 0, std::move(predicate));
}
detail::WaitAwaiter WaitWhile(std::function<bool()> predicate) {
    return Make(WaitKind::Until, 0, [p = std::move(predicate)] { return !p(); });
}

}  // namespace eng
