#pragma once
// The bag templates of a match: the rigid body, its capsule and the throw force multipliers, tuned so
// that each class of the opponent's throws lands where it is meant to (tools/throw_stats measures it).
#include "engine/core/Engine.h"

namespace Zolvar::CornbagTemplates {

struct Tuning {
    float mass;                 // kilograms
    float drag;                 // per second
    float angularDrag;          // per second
    float forceX, forceY, forceZ;  // multipliers of the swipe's reference pixels
    float radius, height;       // of the capsule lying along z, height with its ends
    float friction;
};

// On the large board (cohort "BoardSize" 1) the bags are heavier, so that the opponent's longer
// large-board swipes land in the hole, which has stayed where it was.
Tuning TuningFor(bool largeBoard);

// Templates that read the board size cohort when they build a bag.
eng::Prefab Player();
eng::Prefab Enemy();
// The same on a given board size.
eng::Prefab Player(bool largeBoard);
eng::Prefab Enemy(bool largeBoard);

}  // namespace Zolvar::CornbagTemplates
