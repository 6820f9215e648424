#pragma once
// The popup that announces that a tournament mode has opened. The menu opens it and, when its closing
// animation has ended (onClosePopupAction), closes it and opens the tournament panel.
#include "engine/core/Event.h"
#include "ui_framework/AClosablePopup.h"

namespace Zolvar::Scene::MainScene::UI {

class AUnlockTournamentPopup : public Zolvar::UI::AClosablePopup {
public:
    ENG_COMPONENT(AUnlockTournamentPopup)

    eng::Event<> onClosePopupAction;

    // The national announcement, or the international one.
    virtual void Init(bool isInternational) = 0;
};

}  // namespace Zolvar::Scene::MainScene::UI
