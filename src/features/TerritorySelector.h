#pragma once
// One territory of the flag-choice map: clicking it reports the federation it stands for.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace eng {
class Animator;
}

namespace Zolvar::UI {
class PushButton;
}

namespace Zolvar::Scene::MainScene::UI {

class TerritorySelector : public eng::Component {
public:
    ENG_COMPONENT(TerritorySelector)

    // Raised with the index of the territory clicked.
    static inline eng::Event<int> onClickTerritoryAction;

    // Scene values.
    int index = 0;
    Zolvar::UI::PushButton* m_pushButton = nullptr;
    eng::Animator* m_animator = nullptr;  // bool "selected"

    void SetSelected(bool selected);
    void OnClickBtn();

protected:
    void Awake() override;

private:
    eng::Subscription m_click;
};

}  // namespace Zolvar::Scene::MainScene::UI
