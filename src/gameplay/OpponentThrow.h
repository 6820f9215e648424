#pragma once
// How the computer opponent throws: it never aims, it draws a class of throw and then a swipe of that
// class. The level decides when to throw and which difficulty applies; these functions are the draws.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace Zolvar {

enum class ThrowType : int32_t { Bad = 0, Good = 1, VeryGood = 2, Perfect = 3 };

namespace OpponentThrow {

// The sum of a difficulty's weights: the exclusive upper bound of the class draw.
int32_t WeightSum(const std::vector<int32_t>& throwChance);

// The class a draw r falls in: the weights split [0, sum) into consecutive ranges in ThrowType order.
// A draw beyond them all (or no weights at all) is Bad.
ThrowType ClassForDraw(const std::vector<int32_t>& throwChance, int r);

// Draws r in [0, valueToRand) (0 when valueToRand is 0) and returns its class.
ThrowType DrawClass(const std::vector<int32_t>& throwChance, int valueToRand);

// The class that lets a player who leads by `lead` points keep winning: never Perfect.
ThrowType ClassToLetWin(int lead);

// The forward length of a perfect throw's swipe in reference pixels, about the middle of those that
// drop the bag through the hole.
float PerfectForward(bool largeBoard);

// The swipe of a throw of this class, in reference pixels (x across, y forward), drawn from the table of
// the board size cohort in the table's order of draws.
eng::Vector2 DrawSwipe(ThrowType type, bool largeBoard);

}  // namespace OpponentThrow
}  // namespace Zolvar
