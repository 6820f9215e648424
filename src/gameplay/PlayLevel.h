#pragma once
// The --play-level N run mode: a scene with the main camera, the level manager and the effects that
// plays level N (from 1) of the current list against an opponent found at once (a bonus stage alone),
// has the referee book each result as the menu's screens do, takes what a player takes from the result
// popups (a win's or a bonus stage's coins; a loss declined), logs it and goes on to the next level
// the progression gives.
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
