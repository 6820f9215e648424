#pragma once
// The bags of one side of a match: all of them, and the ones not yet handed out, in throwing order.
#include <deque>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace Zolvar {

class UnlockableContentScriptable;

namespace LevelBags {

// Destroys the side's bags and creates count new ones from the template under spawn, hidden, with
// their index and landing effect.
template <class Bag>
void Refill(const eng::Prefab& bagTemplate, eng::Transform* spawn, int count,
            const UnlockableContentScriptable* landingFx, std::vector<eng::ObjectPtr<Bag>>& all,
            std::deque<eng::ObjectPtr<Bag>>& queue) {
    for (auto& bag : all)
        if (bag) eng::Destroy(&bag->gameObject());
    all.clear();
    queue.clear();
    for (int i = 0; i < count; ++i) {
        eng::GameObject* go = eng::Instantiate(bagTemplate, spawn);
        Bag* bag = go->GetComponent<Bag>();
        bag->idCornbag = i;
        bag->landingFx = landingFx;
        go->SetActive(false);
        queue.push_back(bag);
        all.push_back(bag);
    }
}

}  // namespace LevelBags
}  // namespace Zolvar
