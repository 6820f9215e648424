#pragma once
// Builds a level object from its authored record: the pitch (spawn point, board rig, ground and field
// trigger), the environment (render settings with sky and fog, the sun, the ground, props placed from
// the level's seed), the cameras, the characters' places and the level component itself.
//
// The object tree, under the level root (which carries the level component):
//   Spawn, BoardRig/Board          the pitch (Board::BuildPitch)
//   Environment                    render settings, Sun, GroundMesh, Props (tagged kEnvironmentTag)
//   Cameras/FadeCamera, Cameras/BagCamera, Cameras/PlayersCamera
//   PlayerCharacter, OpponentCharacter, OpponentSearchEffect, SearchingCanvas (the opponent search,
//                                  added by the HUD)
// in a money bonus level, instead of the characters, the opponent search and the players camera:
//   BoardRig/Board/BoardModel, Bonus   the standard board and the field (BonusField)
// and in a stadium (the tournament level), for the tournament to dress:
//   Stadium/LeftBanner (cloth: material 1), Stadium/RightBanner (cloth: material 2),
//   Stadium/Podium (materials 0 to 2), BoardRig/BoardSprite (a decal on the board's front).
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "gameplay/LevelData.h"

namespace Zolvar::LevelBuilder {

// The tag of a level's Environment object, so that it can be found and replaced.
inline constexpr const char* kEnvironmentTag = "Enviro";

const std::vector<std::string>& PropKinds();

// A template that builds the level under its parent.
eng::Prefab Template(const LevelData& level);
eng::GameObject* Build(const LevelData& level, eng::Transform* parent);
// A template that builds an Environment object as a level has it, its props placed from seed, under
// the given level root.
eng::Prefab EnvironmentTemplate(const EnvironmentData& environment, uint32_t seed);

}  // namespace Zolvar::LevelBuilder
