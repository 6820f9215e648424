/*
 * A click goes through the interactable check to setIsOn, which ignores an unchanged value; the
 * state is stored before the graphic follows it.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace eng {

void Toggle::SetIsOnWithoutNotify(bool on) {
    m_isOn = on;
    ShowGraphic();
}

void Toggle::setIsOn(bool on) {
    if (on == m_isOn) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Raise(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) setIsOn(!m_isOn);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) g->setEnabled(m_isOn);
}

}  // namespace eng
