#pragma once
// What main does before the first frame: the data folder, the log file, the preference store, the
// content, the publisher services and the application object.
#include <string>

#include "app/RunOptions.h"
#include "engine/core/Engine.h"

namespace Zolvar {

// False, with one line in error naming the file, the field and what was expected, when the data folder
// cannot be made or a content file is missing or malformed; the game then stops with exit status 2.
bool InstallApplication(eng::Engine& engine, const RunOptions& options, std::string& error);

}  // namespace Zolvar
