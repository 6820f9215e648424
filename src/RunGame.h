#pragma once
// One run of the game as the command line describes it: the engine and its systems, the script, the
// application with its content, and the scene the run mode asks for, framed until it quits.
#include <functional>
#include <memory>
#include <string>

#include "app/ApplicationSetup.h"
#include "cli/ReplayFile.h"
#include "cli/RunOptions.h"
#include "engine/core/Engine.h"
#include "gameplay/GameAssetsLoader.h"

namespace Zolvar {

// The exit status: 0 after the last frame, 2 with one line of error when the script, the window or
// the content cannot be used, 1 with one line of error when the run ended before its screenshot.
// end(status, error) gets them when the run is over and returns the program's exit status. In a
// browser the frames come after RunGame has returned (eng::RunMainLoop), so end must own what it uses.
using RunEnd = std::function<int(int status, const std::string& error)>;
int RunGame(const RunOptions& options, RunEnd end);
// The same, leaving the error line in error: for runs that end before this returns (not a browser's).
// loadAssets builds the asset tables from the content (a fuzzer reuses the tables of content it has
// read before).
int RunGame(const RunOptions& options, std::string& error, const AssetsLoader& loadAssets = LoadGameAssets);

// A folder a run made for itself, removed with all in it when the run is gone.
struct OwnedFolder {
    std::string path;
    OwnedFolder() = default;
    OwnedFolder(const OwnedFolder&) = delete;
    OwnedFolder& operator=(const OwnedFolder&) = delete;
    ~OwnedFolder();
};

// What a run keeps between frames, on the heap: a browser runs the frames after RunGame's stack is gone.
struct Run {
    RunOptions options;
    ReplayFile replay;         // what --record writes, or what --replay plays
    OwnedFolder replayFolder;  // a replay's data folder, outliving the engine that writes into it
    eng::Engine engine;
    explicit Run(const RunOptions& options);
};

// What RunGame does before the first frame: the engine, the script, the application and the scene of
// the run mode. nullptr with RunGame's status and error line set when the run cannot start.
std::unique_ptr<Run> StartRun(const RunOptions& options, int& status, std::string& error,
                              const AssetsLoader& loadAssets = LoadGameAssets);

}  // namespace Zolvar
