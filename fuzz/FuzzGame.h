#pragma once
// What the fuzz targets that start the whole game share: a folder of their own under /tmp, emptied
// before each input, and a short headless run of the real game in which the bot plays from the
// moment the menu answers.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "RunGame.h"
#include "cli/RunOptions.h"
#include "engine/core/Log.h"

namespace Zolvar::Fuzz {

// Frames of one run (8 game seconds): the menu, the calendar, the opponent search and the first
// throws of a match.
inline constexpr uint64_t kFrames = 480;

// This process's scratch folder; quiet logs, since a fuzzer runs the game thousands of times.
inline const std::string& Scratch() {
    static const std::string dir = [] {
        eng::Log::SetEcho(false);
        char pattern[] = "/tmp/ringer_fuzz_XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made) std::abort();
        return std::string(made);
    }();
    static const bool removedAtExit = std::atexit([] { std::filesystem::remove_all(Scratch()); }) == 0;
    (void)removedAtExit;
    return dir;
}

// A folder of the scratch folder, empty.
inline std::string EmptyFolder(const std::string& name) {
    const std::string dir = Scratch() + "/" + name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string_view Bytes(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// A headless run from an empty data folder, the bot playing.
inline RunOptions ShortRun() {
    RunOptions options;
    options.headless = true;
    options.dataDir = EmptyFolder("data");
    options.frames = kFrames;
    options.autoplay = 1;
    options.utcNow = 1710072000;  // 2024-03-10 12:00:00 UTC
    return options;
}

// Runs the game. It must play to its last frame, or refuse to start with one line that begins with
// refusedBy (empty: it must start); anything else aborts.
inline void Run(const RunOptions& options, const std::string& refusedBy) {
    std::string error;
    if (RunGame(options, error) == 0) return;
    if (refusedBy.empty() || error.rfind(refusedBy, 0) != 0 || error.find('\n') != std::string::npos) {
        std::fprintf(stderr, "the game stopped with \"%s\", not one line about %s\n", error.c_str(),
                     refusedBy.empty() ? "nothing" : refusedBy.c_str());
        std::abort();
    }
}

}  // namespace Zolvar::Fuzz
