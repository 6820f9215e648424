/*
 * Wires the two buttons to their callbacks and sends every close through the same decline step,
 * even after an accept.
 */
#include "ui_framework/AConfirmPopup.h"

#include "ui_framework/PushButton.h"

namespace Zolvar::UI {

void AConfirmPopup::Awake() {
    AClosablePopup::Awake();
    if (m_acceptButton) m_acceptClick = m_acceptButton->onClick.Add([this] { OnAcceptButtonPressed(); });
    if (m_declineButton) m_declineClick = m_declineButton->onClick.Add([this] { OnDeclineButtonPressed(); });
}

void AConfirmPopup::OnAcceptButtonPressed() {
    // A copy: the callback may replace or clear it.
    if (auto confirm = onConfirm) confirm();
}

void AConfirmPopup::OnDeclineButtonPressed() {
    // Close() reaches Decline() again through OnClose(), which by then finds onDecline empty.
    Decline();
    Close();
}

void AConfirmPopup::OnClose() {
    Decline();
    AClosablePopup::OnClose();
}

void AConfirmPopup::Decline() {
    // Emptied before the call, so a callback that closes this popup cannot run itself again.
    if (auto decline = std::exchange(onDecline, nullptr)) decline();
}

void AConfirmPopup::OnDisable() {
    AClosablePopup::OnDisable();
    onConfirm = nullptr;
    onDecline = nullptr;
}

}  // namespace Zolvar::UI
