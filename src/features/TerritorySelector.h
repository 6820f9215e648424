#pragma once
// One territory of the flag-choice map: clicking it reports the federation it stands for.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Image.h"

namespace eng {
class Animator;
}

namespace Zolvar::UI {
class PushButton;
}

namespace Zolvar::Scene::MainScene::UI {

// Takes the touches that fall on a territory's own shape, not on the rest of its bounding box (a
// neighbour's land); draws nothing.
class TerritoryHit : public eng::Image {
public:
    ENG_COMPONENT(TerritoryHit)

    std::vector<eng::Vector2> outline;  // in the rectangle's local units

    bool HitTest(eng::Vector2 local) const override;
};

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
