/*
 * Ties the main scene's UI manager to its scene manager and sends an attempt to leave the root
 * panel to the confirmation popup.
 */
#include "ui_framework/MainSceneUIManager.h"

#include "ui_framework/MainSceneManager.h"

namespace Zolvar::Scene {

MainSceneManager* MainSceneUIManager::sceneManager() const {
    // Null when the base's manager is of another type.
    return dynamic_cast<MainSceneManager*>(AUIManager::sceneManager());
}

void MainSceneUIManager::OnLeaveRootPanel() {
    if (m_leaveGamePopup)
        OpenPopup(*m_leaveGamePopup);
    else
        AUIManager::OnLeaveRootPanel();
}

}  // namespace Zolvar::Scene
