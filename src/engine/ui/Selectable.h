#pragma once
// The base of the widgets a player presses: buttons, toggles, sliders, input fields. It tracks the
// press and tints its target graphic by state (normal, pressed while the finger is on it, disabled),
// and is interactable only while it and every fade group above it say so.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace eng {

class Graphic;

struct ColorBlock {
    Color normal = Color::white();
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };

    bool interactable() const { return m_interactable; }
    void setInteractable(bool value);
    // Interactable itself and not under a group that turns interaction off.
    bool IsInteractable() const;
    bool isPressed() const { return m_pressed && m_inside; }

    ObjectPtr<Graphic> targetGraphic;  // when unset, a graphic on the same object
    Transition transition = Transition::ColorTint;
    ColorBlock colors;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

protected:
    void OnDisable() override;
    // Groups above may change at any time: the tint follows every frame.
    void LateUpdate() override { ApplyTint(); }
    void ApplyTint();

private:
    bool m_interactable = true;
    bool m_pressed = false;
    bool m_inside = false;
};

}  // namespace eng
