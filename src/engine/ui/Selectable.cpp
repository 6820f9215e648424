/*
 * Turns pointer events into pressed and inside flags and those into a graphic's tint, which
 * ApplyTint derives afresh from the current state each time instead of tracking transitions.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace eng {

void Selectable::setInteractable(bool value) {
    m_interactable = value;
    if (!value) m_pressed = false;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    return m_interactable && CanvasGroup::StateAt(gameObject()).interactable;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    m_pressed = true;
    // Shows the press at once, without depending on an enter event having come first.
    m_inside = true;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    m_pressed = false;
    ApplyTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_inside = true;
    ApplyTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    m_inside = false;
    ApplyTint();
}

void Selectable::OnDisable() {
    m_pressed = false;
    m_inside = false;
    ApplyTint();
}

void Selectable::ApplyTint() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    Graphic* g = targetGraphic.get();
    if (!g) return;
    // Disabled wins over pressed, since a group can switch off during a press.
    Color tint = !IsInteractable() ? colors.disabled : isPressed() ? colors.pressed : colors.normal;
    // White is written under None too, which clears an earlier tint.
    g->setStateTint(transition == Transition::ColorTint ? tint : Color::white());
}

}  // namespace eng
