#pragma once
// One territory of a tournament map: its flag while its opponent is unbeaten, a check mark once it is
// beaten, a pop for each step of the roulette and a pulse while it is the drawn opponent.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class Animator;
class GameObject;
class RectTransform;
}  // namespace eng

namespace Zolvar::Scene::MainScene::UI {

class FederationTerritory : public eng::Component {
public:
    ENG_COMPONENT(FederationTerritory)

    // Scene values.
    eng::Animator* m_animator = nullptr;  // bool "selected", triggers "Set" and "Tick"
    eng::RectTransform* m_rect = nullptr;
    eng::GameObject* m_flagGO = nullptr;
    eng::GameObject* m_tickGO = nullptr;

    eng::Vector2 AnchoredPos() const;

    void SelectTerritory(bool isSelected);
    void SetStatus(bool alreadyDone);
    void TickFromRandom();

protected:
    void OnDisable() override { SelectTerritory(false); }
};

}  // namespace Zolvar::Scene::MainScene::UI
