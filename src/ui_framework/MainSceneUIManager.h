#pragma once
// The main scene's UI manager: leaving the root panel asks the player whether to leave the game.
#include "engine/core/Object.h"
#include "ui_framework/AUIManager.h"

namespace Zolvar::Scene {

class MainSceneManager;

class MainSceneUIManager : public UI::AUIManager {
public:
    ENG_COMPONENT(MainSceneUIManager)

    // Scene value: the leave-game confirmation, one of m_popups.
    eng::ObjectPtr<UI::AUIPopup> m_leaveGamePopup;

    MainSceneManager* sceneManager() const;

    // Opens the leave-game popup; a scene without one quits at once.
    void OnLeaveRootPanel() override;
};

}  // namespace Zolvar::Scene
