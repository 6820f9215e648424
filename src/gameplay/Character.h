#pragma once
// A player or opponent character beside the board, holding a bag; it cheers or sulks at the end.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {
class Animator;
}

namespace Zolvar {

class Character : public eng::Component {
public:
    ENG_COMPONENT(Character)

    eng::Animator* m_animator = nullptr;
    eng::Transform* m_cornBagParent = nullptr;  // in the character's hand
    eng::GameObject* m_trophy = nullptr;
    bool isInTournament = false;

    // Puts the bag in hand: the player's equipped bag, or the opponent's bag model.
    void Init(bool isPlayer);
    void LaunchWinAnimation();
    void LaunchLooseAnimation();
    // Back to idle with the bag in hand, as a match starts.
    void ResetAnim();

    eng::GameObject* cornBag() const { return m_cornBag.get(); }

private:
    eng::ObjectPtr<eng::GameObject> m_cornBag;
};

}  // namespace Zolvar
