// Remote configuration values from a file (--remote-file, read on top of the shipped defaults): the
// game either refuses the file with one line naming it, or starts with its values served by the
// remote configuration and copied into the cohort switches, and the bot plays under them.
#include <cstdint>

#include "FuzzGame.h"
#include "JsonMutator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Zolvar::RunOptions options = Zolvar::Fuzz::ShortRun();
    options.remoteFile = Zolvar::Fuzz::Scratch() + "/remote.json";
    Zolvar::Fuzz::WriteFile(options.remoteFile, Zolvar::Fuzz::Bytes(data, size));
    Zolvar::Fuzz::Run(options, options.remoteFile);
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    return Zolvar::Fuzz::MutateJsonAfter(0, data, size, maxSize, seed);
}
