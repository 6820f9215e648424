#pragma once
// A value between minValue and maxValue set by pressing or dragging along the slider. The fill
// rectangle stretches from the start to the value and the handle sits at the value, both by anchors,
// inside their parents (the fill area and the handle slide area).
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace eng {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    ENG_COMPONENT(Slider)

    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    ObjectPtr<RectTransform> fillRect;
    ObjectPtr<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    float value() const { return m_value; }
    void setValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;
    void setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * t); }

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

protected:
    void OnEnable() override { UpdateVisuals(); }

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void FollowPointer(const PointerEventData& e);
    bool vertical() const { return direction == Direction::BottomToTop || direction == Direction::TopToBottom; }
    bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

    float m_value = 0;
};

}  // namespace eng
