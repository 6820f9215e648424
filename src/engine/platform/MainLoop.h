#pragma once
// Who runs the frames: a loop of our own on the desktop; in a browser the page's animation frames,
// since a page that loops forever never draws.
#include <functional>

namespace eng {

// Calls frame() until it returns false, then finish(), whose exit status ends the program. On the
// desktop this returns that status. In a browser it returns nothing: the browser calls frame() from
// its own loop after this call's stack is gone, so everything the two use must live on the heap
// (owned by the functions), and the program exits from the last frame.
int RunMainLoop(std::function<bool()> frame, std::function<int()> finish);

}  // namespace eng
