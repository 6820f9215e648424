#include "features/TerritorySelector.h"

#include "engine/anim/Animator.h"
#include "ui_framework/PushButton.h"

namespace Zolvar::Scene::MainScene::UI {

bool TerritoryHit::HitTest(eng::Vector2 local) const {
    // Even-odd: a ray to the right crosses the outline an odd number of times from inside.
    bool inside = false;
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const eng::Vector2 a = outline[i], b = outline[j];
        if ((a.y > local.y) != (b.y > local.y) && local.x < a.x + (local.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
    }
    return inside;
}

void TerritorySelector::Awake() { m_click = m_pushButton->onClick.Add([this] { OnClickBtn(); }); }

void TerritorySelector::SetSelected(bool selected) { m_animator->SetBool("selected", selected); }

void TerritorySelector::OnClickBtn() {
    if (onClickTerritoryAction.HasListeners()) onClickTerritoryAction.Raise(index);
}

}  // namespace Zolvar::Scene::MainScene::UI
