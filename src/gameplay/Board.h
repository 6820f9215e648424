#pragma once
// The physical board of a level and the field around it. A regulation board (2 by 4 feet, a 6-inch hole)
// is 4 by 8 game units with a hole of diameter 1. The board stands so that its hole is where the bags
// are scored from the spawn point (21 units ahead of it), on the standard and on the large board alike.
//
// A level's layout, all under one root whose y = 0 is the ground:
//   root / Spawn            the bags' spawn point and parent, at (0, kSpawnHeight, 0)
//   root / BoardRig         moved back and enlarged by the large-board cohort
//   root / BoardRig / Board the board item's model is built under it
//   root / Ground, root / Field   the ground and the trigger volume over the whole field
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "gameplay/BoardShape.h"

namespace Zolvar::Board {

// Height of the spawn point above the ground.
inline constexpr float kSpawnHeight = 2.0f;
// Distance from the spawn point to the centre of the hole, along z.
inline constexpr float kHoleDistance = 21.0f;
// The large-board cohort moves the rig to this z and scales it by this much.
inline constexpr float kLargeRigZ = 9.5f;
inline constexpr float kLargeScale = 1.25f;

// The regulation board in game units. The large board is the same board enlarged by its rig, with a hole
// drawn smaller by as much, so that the hole is still the one the bags are scored by.
BoardShape Shape(bool largeBoard);
// The board of the board size cohort.
BoardShape Shape();

struct Pitch {
    eng::Transform* spawn = nullptr;
    eng::Transform* rig = nullptr;
    eng::Transform* meshParent = nullptr;
};
// Builds the spawn point, the board rig and the board's parent (placed for the board of this shape),
// the ground and the field trigger under root.
Pitch BuildPitch(eng::Transform& root, const BoardShape& shape = Shape());

// What the large board does to the rig: moves it to kLargeRigZ and scales it by kLargeScale;
// the hole stays where it is scored, only bigger.
void ApplyBoardSize(eng::Transform& rig, bool largeBoard);

// The colliders of a board model built from shape: the top with its hole and the hole's wall ("Plate"),
// the plank's edges, frame and legs, the catch bin under the hole ("Plate") with the volume that fills it
// (a "Plate" trigger: a bag that has dropped in lies on the catch surface however it came to rest), and a
// trigger volume over it all.
void AddBoardPhysics(eng::GameObject& model, const BoardShape& shape);

// On each piece of the sloping ring round the hole: a bag that comes to rest on it tips into the hole.
class HoleCatch : public eng::Component {
public:
    ENG_COMPONENT(HoleCatch)
    // Down the slope, towards the hole.
    eng::Vector3 IntoHole() const { return -transform().forward(); }
};

// A plain wooden board with its physics, for levels and tools that have no board item.
eng::GameObject* BuildBoardModel(eng::Transform* parent, const BoardShape& shape = Shape(),
                                 eng::Color top = eng::Color::FromBytes(214, 170, 110));

}  // namespace Zolvar::Board
