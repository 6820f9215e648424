#pragma once
// One run of the game as the command line describes it: the engine and its systems, the script, the
// application with its content, and the scene the run mode asks for, framed until it quits.
#include <string>

#include "cli/RunOptions.h"

namespace Zolvar {

// Returns the exit status: 0 after the last frame, 2 with one line in error when the script, the
// window or the content cannot be used, 1 with one line in error when the run ended before its
// screenshot.
int RunGame(const RunOptions& options, std::string& error);

}  // namespace Zolvar
