#pragma once
// Builds the field of a money bonus level from its layout: the standard board (a plain one: the
// player's own board is a match's), the money holes (the board's own hole, buckets on the ground or on
// stands) and the coin pickups over the lane.
//
// Under the level root:
//   BoardRig/Board/BoardModel[/MoneyHole]   the standard board and the money hole in its bin
//   Bonus/MoneyHole (buckets), Bonus/Coin, Bonus/BigCoin
#include "gameplay/Board.h"
#include "gameplay/LevelData.h"

namespace Zolvar::BonusField {

// The standard board built under the pitch's board parent; the field's other parts under root.
eng::GameObject* Build(eng::Transform& root, const Board::Pitch& pitch, const BonusLayoutData& layout);

}  // namespace Zolvar::BonusField
