/*
 * Passes clicks on a territory's button to one static event, so a single listener can serve the
 * whole map and tell territories apart by index.
 */
#include "features/TerritorySelector.h"

#include "engine/anim/Animator.h"
#include "ui_framework/PushButton.h"

namespace Zolvar::Scene::MainScene::UI {

void TerritorySelector::Awake() { m_click = m_pushButton->onClick.Add([this] { OnClickBtn(); }); }

void TerritorySelector::SetSelected(bool selected) { m_animator->SetBool("selected", selected); }

void TerritorySelector::OnClickBtn() {
    if (onClickTerritoryAction.HasListeners()) onClickTerritoryAction.Raise(index);
}

}  // namespace Zolvar::Scene::MainScene::UI
