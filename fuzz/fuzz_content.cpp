// Replaces one file of a copy of the shipped content with the input and runs the game from it: the
// first byte picks the file, the rest is its text. The game either refuses to start with one line
// naming a content file (that one, or one whose references it broke), or starts, and the bot plays
// with what was read; any other outcome aborts.
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzGame.h"
#include "JsonMutator.h"

namespace {
const char* const kFiles[] = {"game_config.json",      "remote_defaults.json", "federations.json",
                              "nicknames.txt",         "items/bags.json",      "items/boards.json",
                              "items/characters.json", "items/effects.json",   "items/gifts.json",
                              "levels/classic.json",   "levels/alternative.json", "levels/environments.json",
                              "levels/tournament.json"};
constexpr size_t kFileCount = sizeof(kFiles) / sizeof(kFiles[0]);

// A copy of the shipped content, made once: each input changes one file of it, put back after the run.
const std::string& ContentCopy() {
    static const std::string dir = [] {
        const std::string made = Zolvar::Fuzz::EmptyFolder("content");
        std::filesystem::copy(RINGER_CONTENT_DIR, made, std::filesystem::copy_options::recursive);
        return made;
    }();
    return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Zolvar::RunOptions options = Zolvar::Fuzz::ShortRun();
    options.contentDir = ContentCopy();
    const std::string name = kFiles[data[0] % kFileCount];
    const std::string path = options.contentDir + "/" + name;
    Zolvar::Fuzz::WriteFile(path, Zolvar::Fuzz::Bytes(data + 1, size - 1));
    Zolvar::Fuzz::Run(options, options.contentDir + "/");
    std::filesystem::copy_file(RINGER_CONTENT_DIR "/" + name, path, std::filesystem::copy_options::overwrite_existing);
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    return Zolvar::Fuzz::MutateJsonAfter(1, data, size, maxSize, seed);  // after the byte that picks the file
}
