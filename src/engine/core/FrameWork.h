#pragma once
// Names the heavy pieces of work a frame does (a level built, a page laid out), so that whoever
// reports slow frames can say what the slowest one built. A piece costs two clock reads.
#include <string_view>

namespace eng::FrameWork {

// Times the work from here to the end of the scope under the given name (a literal: it is kept).
class Scope {
public:
    explicit Scope(const char* what);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    const char* m_what;
    const char* m_outer;  // the scope this one runs inside, restored when it ends
    double m_start;
};

// The longest outermost piece of work done since the last call, or an empty name when none was
// named; the next call starts afresh.
struct Named {
    std::string_view what;
    double seconds = 0;
};
Named Take();

}  // namespace eng::FrameWork
