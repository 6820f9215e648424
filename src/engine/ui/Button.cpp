/*
 * Turns pointer calls into the button's events; m_down pairs each onPointerUp with a raised
 * onPointerDown, even if the button stops being interactable in between.
 */
#include "engine/ui/Button.h"

namespace eng {

void Button::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    m_down = IsInteractable();
    if (m_down) onPointerDown.Raise();
}

void Button::OnPointerUp(PointerEventData& e) {
    Selectable::OnPointerUp(e);
    if (!m_down) return;
    m_down = false;
    onPointerUp.Raise();
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick.Raise();
}

}  // namespace eng
