#pragma once
// What main does before the first frame: the data folder, the log file, the preference store, the
// content, the publisher services and the application object.
#include <functional>
#include <string>

#include "app/GameAssets.h"
#include "cli/RunOptions.h"
#include "engine/core/Engine.h"

namespace Zolvar {

// Builds the asset tables once the configuration is read; the match layer's LoadGameAssets makes the
// game's. Throws ContentError on a faulty file.
using AssetsLoader = std::function<GameAssets(const GameConfig&)>;

// Opens (and makes) the run's data folder; false with error saying why. InstallApplication opens it too.
bool OpenDataFolder(const RunOptions& options, std::string& error);

// False, with one line in error naming the file, the field and what was expected, when the data folder
// cannot be made or a content file is missing or malformed; the game then stops with exit status 2.
bool InstallApplication(eng::Engine& engine, const RunOptions& options, const AssetsLoader& loadAssets,
                        std::string& error);

}  // namespace Zolvar
