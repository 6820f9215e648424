#pragma once
// The game's command line: flags into RunOptions, with a message naming the bad flag.
#include <string>
#include <vector>

#include "cli/RunOptions.h"

namespace Zolvar {

struct ParseResult {
    RunOptions options;
    bool help = false;
    std::string error;  // empty when the line was good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();

}  // namespace Zolvar
