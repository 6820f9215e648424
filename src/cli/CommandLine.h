#pragma once
// The game's command line: flags into RunOptions, with a message naming the bad flag.
#include <string>
#include <vector>

#include "cli/RunOptions.h"

namespace Zolvar {

struct ParseResult {
    RunOptions options;
    bool help = false;
    bool version = false;
    std::string error;  // empty when the line was good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
// The help: the flags with their defaults, and the keys.
std::string Usage();
// The manual page, ringer(6) in roff, from the same flags as the help.
std::string ManPage();
// "ringer 0.1.0".
std::string VersionLine();

}  // namespace Zolvar
