#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/core/GameObject.h"

namespace eng {

void CanvasGroup::State::Enter(const CanvasGroup& g) {
    if (g.ignoreParentGroups) *this = State{};
    alpha *= g.alpha;
    interactable = interactable && g.interactable;
    blocksRaycasts = blocksRaycasts && g.blocksRaycasts;
}

CanvasGroup::State CanvasGroup::StateAt(const GameObject& object) {
    std::vector<const CanvasGroup*> above;
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (const CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>())
            if (g->enabled()) above.push_back(g);
    State s;
    for (auto it = above.rbegin(); it != above.rend(); ++it) s.Enter(**it);
    return s;
}

}  // namespace eng
