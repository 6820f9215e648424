#include "engine/core/FrameWork.h"

#include <chrono>

namespace eng::FrameWork {

namespace {
// Per thread: a frame's pieces are the frame thread's own. Only outermost pieces count, so the
// textures a level paints are part of the level's build.
thread_local const char* g_open = nullptr;
thread_local Named g_longest;

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }
}  // namespace

Scope::Scope(const char* what) : m_what(what), m_outer(g_open), m_start(Now()) { g_open = what; }

Scope::~Scope() {
    g_open = m_outer;
    if (m_outer) return;
    const double seconds = Now() - m_start;
    if (seconds > g_longest.seconds) g_longest = {m_what, seconds};
}

Named Take() {
    const Named longest = g_longest;
    g_longest = {};
    return longest;
}

}  // namespace eng::FrameWork
