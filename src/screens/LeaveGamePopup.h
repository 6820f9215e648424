#pragma once
#include "ui_framework/AConfirmPopup.h"

namespace Zolvar::Scene::MainScene::UI {

// The quit confirmation of the main scene: confirming leaves the game.
class LeaveGamePopup : public Zolvar::UI::AConfirmPopup {
public:
    ENG_COMPONENT(LeaveGamePopup)

    static LeaveGamePopup* Create(eng::Transform& canvas);

    void OnAcceptButtonPressed() override;
};

}  // namespace Zolvar::Scene::MainScene::UI
