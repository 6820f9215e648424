#pragma once
// The save inspector, for players and support:
//   ringer save show FILE    prints the JSON text of a save file
//   ringer save write FILE   reads JSON on standard input and writes a valid save file
#include <iosfwd>
#include <string>
#include <vector>

namespace Zolvar {

// args: what follows "save" on the command line. Returns the exit status: 0, or 2 after one line on
// err saying what is wrong with the input.
int RunSaveCommand(const std::vector<std::string>& args);
int RunSaveCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace Zolvar
