#pragma once
// The --play-level N run mode: a scene with the main camera, the level manager and the effects that
// plays level N (from 1) of the current list against an opponent found at once (a bonus stage alone),
// logs each result (of a bonus stage, the coins it collected) and goes on to the next level the
// progression gives.
#include "cli/RunOptions.h"
#include "engine/core/Engine.h"

namespace Zolvar {

inline constexpr const char* kPlayLevelScene = "PlayLevel";

// Registers the scene and loads it; the application object must exist already (InstallApplication).
void InstallPlayLevel(eng::Engine& engine, const RunOptions& options);

// The main camera with its director, the level manager and the effects manager, as the game's scenes
// have them; the pieces a match needs around its level.
void BuildMatchStage();

}  // namespace Zolvar
