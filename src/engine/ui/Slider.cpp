/*
 * Converts pointer positions to a value and the value to anchors of the fill and handle. A press
 * or drag passes through FollowPointer into Set, which drops unchanged values, so holding the
 * pointer still raises no events.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace eng {

float Slider::normalizedValue() const {
    return maxValue != minValue ? Mathf::InverseLerp(minValue, maxValue, m_value) : 0.0f;
}

void Slider::Set(float v, bool notify) {
    // The bounds are sorted first because minValue may be the larger one.
    v = Mathf::Clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    if (v == m_value) return;
    m_value = v;
    UpdateVisuals();
    if (notify) onValueChanged.Raise(v);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const int axis = vertical() ? 1 : 0;
    auto along = [axis](Vector2 v, float x) {
        (axis ? v.y : v.x) = x;
        return v;
    };
    // Only the sliding axis is changed. At t = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when
    // reversed.
    if (RectTransform* fill = fillRect.get())
        fill->setAnchors(along(fill->anchorMin(), reversed() ? 1 - t : 0), along(fill->anchorMax(), reversed() ? 1 : t));
    if (RectTransform* handle = handleRect.get()) {
        float at = reversed() ? 1 - t : t;
        handle->setAnchors(along(handle->anchorMin(), at), along(handle->anchorMax(), at));
    }
}

void Slider::FollowPointer(const PointerEventData& e) {
    // The handle moves inside its parent, and so does the fill; without either, inside the slider.
    Transform* area = handleRect ? handleRect->parent() : fillRect ? fillRect->parent() : &transform();
    const RectTransform* rt = area ? AsRect(*area) : nullptr;
    Vector2 local;
    if (!rt || !rt->ScreenPointToLocal(e.position, local)) return;
    Rect r = rt->rect();
    // An area without length counts as 0 instead of dividing by zero; a pointer beyond the ends is
    // clamped below.
    float t = vertical() ? (r.height > 0 ? (local.y - r.y) / r.height : 0) : (r.width > 0 ? (local.x - r.x) / r.width : 0);
    t = Mathf::Clamp01(t);
    setNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) FollowPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) FollowPointer(e);
}

}  // namespace eng
