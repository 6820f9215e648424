#pragma once
// An on/off switch: a click flips isOn, shows or hides its graphic (the tick) and raises
// onValueChanged with the new state.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    ENG_COMPONENT(Toggle)

    ObjectPtr<Graphic> graphic;  // drawn while on
    Event<bool> onValueChanged;

    bool isOn() const { return m_isOn; }
    void setIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(PointerEventData& e) override;

protected:
    void OnEnable() override { ShowGraphic(); }

private:
    void ShowGraphic();
    bool m_isOn = true;
};

}  // namespace eng
