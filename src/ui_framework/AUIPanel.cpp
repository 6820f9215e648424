/*
 * Passes the back button on to the manager's Back(), where an open popup or OnBackAction() may
 * stop it.
 */
#include "ui_framework/AUIPanel.h"

#include "ui_framework/AUIManager.h"
#include "ui_framework/PushButton.h"

namespace Zolvar::UI {

void AUIPanel::Awake() {
    if (m_backButton) m_backClick = m_backButton->onClick.Add([this] { OnBackButtonPressed(); });
}

void AUIPanel::OnBackButtonPressed() {
    if (UIManager) UIManager->Back(false);
}

}  // namespace Zolvar::UI
