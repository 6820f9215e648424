/*
 * Owns started routines and drives them from their first run to their destruction. Start runs a
 * routine at once; afterwards Tick or TickFixed resumes it when its wait is over, and Resume
 * passes it to Finish once it is done or cancelled. Finish unlinks it from its owner and destroys
 * its frames, while the state record stays in the list until no tick is walking it. An owner must
 * outlive its unfinished routines, because Finish reads it.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {

namespace {
constexpr double kTimeSlack = 1e-6;  // see the frame loop: keeps second waits on their exact frame
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& s : m_states)
        if (s->top) s->top.destroy();
}

CoroutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    auto state = std::make_unique<RoutineState>();
    RoutineState& s = *state;
    s.id = m_nextId++;
    s.owner = &owner;
    s.top = s.leaf = h;
    h.promise().state = &s;
    m_states.push_back(std::move(state));
    owner.m_routines.push_back(&s);
    const CoroutineHandle handle{s.id};  // a routine that ends before its first wait frees its state
    Resume(s);                           // runs synchronously up to its first wait
    return handle;
}

void RoutineScheduler::Resume(RoutineState& s) {
    // Cleared before resuming, because the routine stores its next wait during resume(); clearing
    // afterwards would erase it.
    s.wait.kind = WaitKind::None;
    s.wait.predicate = nullptr;
    s.running = true;
    s.leaf.resume();
    s.running = false;
    if (s.cancelled || s.top.done()) Finish(s);
}

void RoutineScheduler::Finish(RoutineState& s) {
    if (s.finished) return;
    // Set before the frames are destroyed, so a destructor in them that stops this routine returns
    // early instead of destroying it twice.
    s.finished = true;
    if (s.top.done() && s.top.promise().error && !s.cancelled) {
        try {
            std::rethrow_exception(s.top.promise().error);
        } catch (const std::exception& ex) {
            Log::Error(std::string("Exception in a routine of ") + s.owner->typeName() + " on " + s.owner->name() + ": " +
                       ex.what());
        } catch (...) {
            Log::Error(std::string("Unknown exception in a routine of ") + s.owner->typeName());
        }
    }
    auto& mine = s.owner->m_routines;
    mine.erase(std::remove(mine.begin(), mine.end(), &s), mine.end());
    // Destroying the top frame destroys every child frame it awaits, at their suspension points.
    Routine::Handle top = std::exchange(s.top, {});
    s.leaf = {};
    top.destroy();
    m_dirty = true;
    // Inside a tick the record must stay, since the loops index m_states; outside one, s is freed
    // here and callers must not touch it again.
    if (m_ticking == 0) Compact();
}

void RoutineScheduler::Cancel(RoutineState& s) {
    if (s.finished) return;
    s.cancelled = true;
    if (!s.running) Finish(s);  // a running routine is finished when it next suspends
}

void RoutineScheduler::Stop(Component& owner, CoroutineHandle handle) {
    // Iterates over a copy, because Finish removes entries from owner.m_routines.
    for (RoutineState* s : std::vector<RoutineState*>(owner.m_routines))
        if (s->id == handle.id) Cancel(*s);
}

void RoutineScheduler::StopAll(Component& owner) {
    for (RoutineState* s : std::vector<RoutineState*>(owner.m_routines)) Cancel(*s);
}

bool RoutineScheduler::Ready(const RoutineState& s) const {
    const RoutineWait& w = s.wait;
    if (m_time.frameCount <= w.frame) return false;  // every wait lasts at least until the next frame
    switch (w.kind) {
        case WaitKind::None:
        case WaitKind::Frame: return true;
        // With until at 10.5, a clock at 10.4999995 already counts as reached.
        case WaitKind::Seconds: return m_time.time + kTimeSlack >= w.until;
        case WaitKind::SecondsRealtime: return m_time.unscaledTime + kTimeSlack >= w.until;
        case WaitKind::FixedStep: return false;
        case WaitKind::Until: return w.predicate && w.predicate();
    }
    return false;
}

void RoutineScheduler::Tick() {
    ++m_ticking;
    // Routines started during this tick wait for the next one.
    const size_t n = m_states.size();
    // Resuming may append to m_states, so the loop uses indexes; s itself stays put on the heap.
    for (size_t i = 0; i < n; ++i) {
        RoutineState& s = *m_states[i];
        if (s.finished || s.wait.kind == WaitKind::FixedStep) continue;
        if (Ready(s)) Resume(s);
    }
    if (--m_ticking == 0 && m_dirty) Compact();
}

void RoutineScheduler::TickFixed() {
    ++m_ticking;
    const size_t n = m_states.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineState& s = *m_states[i];
        // A wait begun in frame 7 skips the remaining steps of frame 7 and resumes at the first
        // step from frame 8 on.
        if (!s.finished && s.wait.kind == WaitKind::FixedStep && m_time.frameCount > s.wait.frame) Resume(s);
    }
    if (--m_ticking == 0 && m_dirty) Compact();
}

void RoutineScheduler::Compact() {
    std::erase_if(m_states, [](const std::unique_ptr<RoutineState>& s) { return s->finished; });
    m_dirty = false;
}

}  // namespace eng
