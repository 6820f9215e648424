/*
 * Holds back the PushButton on the same object, and shows an overlay, until enough toggles are on.
 * Both classes start closed, and every OnSwitch sets button and overlay together through Gate.
 */
#include "ui_framework/ToggleCheck.h"

#include "engine/core/GameObject.h"
#include "ui_framework/PushButton.h"

namespace Zolvar::UI {

namespace {
void Gate(const eng::Component& owner, const eng::ObjectPtr<eng::GameObject>& overlay, bool open) {
    if (auto* button = owner.gameObject().GetComponent<PushButton>()) button->setIsInteractable(open);
    if (overlay) overlay->SetActive(!open);
}
}  // namespace

void ToggleCheck::Start() { Gate(*this, overlay, false); }

void ToggleCheck::OnSwitch(bool on) { Gate(*this, overlay, on); }

void TogglesCheck::Start() { Gate(*this, overlay, false); }

void TogglesCheck::OnSwitch(bool on) {
    // This counts calls, not toggles, so each call must report a real change: on, on, off, on
    // gives 2, still one short of kTogglesNeeded.
    m_nbToggleOn += on ? 1 : -1;
    Gate(*this, overlay, m_nbToggleOn >= kTogglesNeeded);
}

}  // namespace Zolvar::UI
