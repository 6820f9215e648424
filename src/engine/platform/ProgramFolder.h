#pragma once
// The folder the running program was started from, so that files shipped beside it are found wherever
// it is installed (or run from a build tree laid out the same way).
#include <string>

namespace eng {

// The program's folder without a trailing separator; "." when the system cannot tell.
std::string ProgramFolder();

}  // namespace eng
