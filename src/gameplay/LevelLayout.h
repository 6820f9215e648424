#pragma once
// Where things stand in every level, in world units of half a foot, the level's origin on the ground
// under the thrower, +z towards the board. The scoring zones are local to the spawn point and put the
// hole's centre 21 ahead of it; the board rig is placed so that the visible hole is there.
#include "engine/core/Math.h"
#include "engine/render/Meshes.h"

namespace Zolvar::LevelLayout {

// The thrower's hand: spawn point and parent of every bag.
inline constexpr eng::Vector3 kSpawnPosition{0, 3.0f, 0};
// The hole's centre ahead of the spawn point, as the scoring zones say.
inline constexpr float kHoleDistance = 21.0f;

// A regulation board (2 x 4 feet, a 6-inch hole 9 inches from the back) at this scale.
inline eng::BoardShape StandardBoard() {
    eng::BoardShape s;
    s.width = 4.0f;
    s.length = 8.0f;
    s.thickness = 0.12f;
    s.frontHeight = 0.5f;
    s.backHeight = 2.0f;
    s.holeRadius = 0.5f;
    s.holeFromBack = 1.5f;
    s.frameDepth = 0.45f;
    s.frameWidth = 0.22f;
    s.legWidth = 0.3f;
    return s;
}

// The board rig's local position in the level: the large-board cohort moves it to z 9.5 and scales it
// by 1.25, which keeps the hole over the same spot (9.5 + 1.25 x 9.2 = 21), so the board models sit at
// kHoleInRig behind their own hole centre.
inline constexpr float kHoleInRig = 9.2f;
inline constexpr eng::Vector3 kBoardRigPosition{0, 0, kHoleDistance - kHoleInRig};

// The board model's origin (the middle of its front edge, on the ground) inside the rig.
inline eng::Vector3 BoardOriginInRig() {
    const eng::Vector3 hole = StandardBoard().HoleCenter();
    return {0, 0, kHoleInRig - hole.z};
}

// The hole's centre on the board's surface, in level space, on the standard board.
inline eng::Vector3 HoleCenter() {
    const eng::Vector3 hole = StandardBoard().HoleCenter();
    return {0, hole.y, kHoleDistance};
}

}  // namespace Zolvar::LevelLayout
