#pragma once
// What the command line asked for. Parsed once in main and handed to the systems that need it.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Zolvar {

struct RunOptions {
    bool headless = false;
    std::optional<uint64_t> frames;        // stop after this many frames
    std::optional<uint64_t> seed;          // none: a new seed from the system's entropy every run
    std::string dataDir;                   // empty: the platform's per-user folder
    std::string contentDir;                // empty: the built-in content folder
    std::string remoteFile;                // remote configuration values on top of the defaults
    std::vector<std::pair<std::string, std::string>> remoteValues;  // --remote KEY=VALUE, in order
    std::optional<int64_t> utcNow;         // fixed UTC clock in seconds since 1970, for testing gifts
    std::string screenshot;                // write a PNG of frame atFrame
    uint64_t atFrame = 1;
    int width = 540, height = 1170;        // window size in pixels
    bool fullscreen = false;
    bool verbose = false;                  // every log line on the terminal, not only results and problems
    std::optional<int> autoplay;           // a bot plays this many matches
    std::string screensDir;                // the bot's screens recorded here
    std::string script;                    // scripted touches and keys
    std::optional<int> playLevel;          // start this level directly
    bool classicShop = false;              // the menu opens the classic shop
    bool cheats = false;                   // the developer's cheat menu, behind a button and F1
    bool demoScene = false;
    std::string record;                    // write a replay file of the run here
    std::string replay;                    // play this replay file again and check it
};

}  // namespace Zolvar
