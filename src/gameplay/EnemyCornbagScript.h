#pragma once
// The opponent's bag: thrown once by the level's opponent routine with a swipe drawn for a class of throw.
#include "gameplay/Cornbag.h"
#include "gameplay/OpponentThrow.h"

namespace eng {
class CapsuleCollider;
}

namespace Zolvar {

class EnemyCornbagScript : public Cornbag {
public:
    ENG_COMPONENT(EnemyCornbagScript)

    eng::CapsuleCollider* capsuleCollider = nullptr;

    // Throws with a swipe of this class drawn from the table of the board size cohort.
    void ThrowCornbag(ThrowType throwType);
    // The same on a given board size, whatever the cohort says (the tuning tool throws both).
    void ThrowCornbag(ThrowType throwType, bool largeBoard);
    // The class it was thrown with.
    ThrowType throwType() const { return m_throwType; }

private:
    ThrowType m_throwType = ThrowType::Bad;
};

}  // namespace Zolvar
