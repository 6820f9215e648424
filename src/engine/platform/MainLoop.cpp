/*
 * Runs frame() until it returns false and then finish(): in a plain loop on the desktop, or
 * through a callback the browser calls for each frame.
 */
#include "engine/platform/MainLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <memory>
#endif

namespace eng {

#ifdef __EMSCRIPTEN__
namespace {
struct Loop {
    std::function<bool()> frame;
    std::function<int()> finish;
};

void RunFrame(void* arg) {
    auto* loop = static_cast<Loop*>(arg);
    if (loop->frame()) return;
    emscripten_cancel_main_loop();
    const int status = loop->finish();
    // Nothing else owns the loop after release() in RunMainLoop; it is freed once finish() has run
    // and before the forced exit, which does not return.
    delete loop;
    emscripten_force_exit(status);
}
}  // namespace

int RunMainLoop(std::function<bool()> frame, std::function<int()> finish) {
    auto loop = std::make_unique<Loop>(Loop{std::move(frame), std::move(finish)});
    // At the browser's frame rate; this call unwinds the stack and never returns.
    emscripten_set_main_loop_arg(RunFrame, loop.release(), 0, 1);
    return 0;
}
#else
int RunMainLoop(std::function<bool()> frame, std::function<int()> finish) {
    while (frame()) {
    }
    return finish();
}
#endif

}  // namespace eng
