#include "ui_framework/AClosablePopup.h"

#include "ui_framework/PushButton.h"

namespace Zolvar::UI {

void AClosablePopup::Awake() {
    if (m_closeButton) m_closeClick = m_closeButton->onClick.Add([this] { OnCloseButtonPressed(); });
}

void AClosablePopup::OnClose() {
    // Cleared before it runs, so a callback that opens this popup again may set a new one.
    if (auto closed = std::exchange(onClosed, nullptr)) closed();
}

}  // namespace Zolvar::UI
