/*
 * Turns a class of throw into a drawn swipe, scales it from reference pixels to fractions of the
 * reference size and throws the bag with it.
 */
#include "gameplay/EnemyCornbagScript.h"

#include "app/GameConfig.h"

namespace Zolvar {

void EnemyCornbagScript::ThrowCornbag(ThrowType throwType) {
    ThrowCornbag(throwType, matchSettings().largeBoard());
}

void EnemyCornbagScript::ThrowCornbag(ThrowType throwType, bool largeBoard) {
    m_throwType = throwType;
    const eng::Vector2 swipe = OpponentThrow::DrawSwipe(throwType, largeBoard);
    ThrowWithInput({swipe.x / kReferenceWidth, swipe.y / kReferenceHeight}, 0, false);
    setEnabled(false);
}

}  // namespace Zolvar
