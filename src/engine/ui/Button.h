#pragma once
// A button: raises onPointerDown and onPointerUp as the finger goes down and up on it, and onClick
// when a press is released over it; nothing while it is not interactable.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Button : public Selectable, public IPointerClickHandler {
public:
    ENG_COMPONENT(Button)

    Event<> onClick;
    Event<> onPointerDown;
    Event<> onPointerUp;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;

private:
    bool m_down = false;  // a press that began while interactable
};

}  // namespace eng
