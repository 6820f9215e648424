#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void CanvasGroup::State::Enter(const CanvasGroup& g) {
    if (g.ignoreParentGroups) *this = State{};
    alpha *= g.alpha;
    interactable = interactable && g.interactable;
    blocksRaycasts = blocksRaycasts && g.blocksRaycasts;
}

CanvasGroup::State CanvasGroup::StateAt(const GameObject& object) {
    // Groups only mean something on UI objects: the walk ends where the rect transforms do.
    std::vector<const CanvasGroup*> above;
    for (const RectTransform* r = AsRect(object.transform()); r; r = r->parentRect())
        for (const CanvasGroup* g : r->parts().groups)
            if (g->enabled()) above.push_back(g);
    State s;
    for (auto it = above.rbegin(); it != above.rend(); ++it) s.Enter(**it);
    return s;
}

}  // namespace eng
