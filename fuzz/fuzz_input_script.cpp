// Any text as a --script file, played by the real game: the touches and keys of a script that parses
// reach the menu and the match frame by frame; a script that does not is refused with one printable
// line naming the file and the line (a binary file must not reach the terminal raw). Never a crash
// nor a runaway allocation.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Zolvar::RunOptions options = Zolvar::Fuzz::ShortRun();
    options.autoplay.reset();  // the script is the player
    options.script = Zolvar::Fuzz::Scratch() + "/script.txt";
    Zolvar::Fuzz::WriteFile(options.script, Zolvar::Fuzz::Bytes(data, size));
    std::string error;
    if (Zolvar::RunGame(options, error) == 0) return 0;
    if (error.rfind(options.script + ":", 0) != 0) std::abort();
    for (unsigned char c : error)
        if (c < 0x20 || c >= 0x7F) std::abort();
    return 0;
}
