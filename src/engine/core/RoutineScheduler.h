#pragma once
// Keeps every running routine and resumes the ones whose wait is over.
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace eng {

struct TimeState;

struct RoutineState {
    uint64_t id = 0;
    Component* owner = nullptr;
    Routine::Handle top;   // owns the whole chain of frames
    Routine::Handle leaf;  // the innermost routine, the one that waits
    RoutineWait wait;
    bool running = false;    // inside resume: stopping must wait for the next suspension
    bool cancelled = false;
    bool finished = false;
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(const TimeState& time) : m_time(time) {}
    ~RoutineScheduler();

    CoroutineHandle Start(Component& owner, Routine routine);
    void Stop(Component& owner, CoroutineHandle handle);
    void StopAll(Component& owner);
    // Resumes frame, second and condition waits (after Update).
    void Tick();
    // Resumes WaitForFixedUpdate waits (after a physics step).
    void TickFixed();
    size_t count() const { return m_states.size(); }

private:
    void Resume(RoutineState& s);
    void Cancel(RoutineState& s);
    void Finish(RoutineState& s);
    bool Ready(const RoutineState& s) const;
    void Compact();

    const TimeState& m_time;
    std::vector<std::unique_ptr<RoutineState>> m_states;
    uint64_t m_nextId = 1;
    int m_ticking = 0;
    bool m_dirty = false;
};

}  // namespace eng
