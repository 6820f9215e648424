/*
 * Builds the waiting overlay as a framed card with a message and a ring, and turns the ring every
 * frame while the overlay updates.
 */
#include "ui_framework/ProcessingPopup.h"

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui_framework/Widgets.h"

namespace Zolvar::UI {

ProcessingPopup* ProcessingPopup::Create(eng::Transform& parent) {
    eng::RectTransform& root = Fill(parent, "ProcessingPopup");
    auto* popup = root.gameObject().AddComponent<ProcessingPopup>();
    eng::RectTransform& card = AddPopupFrame(root, {760, 600});
    eng::RectTransform& spinner = Node(card, "Spinner", {0, 80}, {240, 240});
    // The ring is filled to 0.7, about 252 of 360 degrees; the gap is what makes its turning
    // visible.
    AddRing(spinner, 36, Palette::kSky, Palette::kWhite).fillAmount = 0.7f;
    popup->m_processIndicator = &spinner;
    popup->m_message = &AddText(Node(card, "Message", {0, -170}, {680, 140}), "", 76, Palette::kInk);
    root.gameObject().SetActive(false);
    return popup;
}

void ProcessingPopup::SetMessage(const std::string& message) {
    if (m_message) m_message->setText(message);
}

// At the default 270 degrees per second, a frame of 1/60 s turns the ring by 4.5 degrees.
void ProcessingPopup::Update() {
    // Real time: the spinner keeps turning while the game clock is stopped.
    if (m_processIndicator) m_processIndicator->Rotate({0, 0, -m_spinDegreesPerSecond * eng::Time::unscaledDeltaTime()});
}

}  // namespace Zolvar::UI
