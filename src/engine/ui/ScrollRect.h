#pragma once
// A scroll view: dragging moves its content inside the viewport (give the viewport a RectMask to clip
// it), with inertia after the finger lifts, and either a rubber-band pull back into place (Elastic),
// a hard stop at the edges (Clamped) or no limit. The mouse wheel scrolls too.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace eng {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    ENG_COMPONENT(ScrollRect)

    enum class MovementType { Unrestricted, Elastic, Clamped };

    ObjectPtr<RectTransform> content;   // a child of the viewport
    ObjectPtr<RectTransform> viewport;  // unset: this object's own rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;          // seconds the pull back takes, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second
    float scrollSensitivity = 30;     // canvas units per wheel step
    Event<Vector2> onValueChanged;    // the normalised position, whenever the content moves

    Vector2 velocity() const { return m_velocity; }  // canvas units per second
    void StopMovement() { m_velocity = {}; }
    // 0 to 1 on each axis: (0, 0) shows the content's bottom-left end, (1, 1) its top-right.
    Vector2 normalizedPosition();
    void setNormalizedPosition(Vector2 position);

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

protected:
    void LateUpdate() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    RectTransform* View();
    // Both in the viewport's local space; content smaller than the view counts as the view's size.
    bool UpdateBounds();
    // How far the content would have to move back after moving by delta to stay within the limits.
    Vector2 CalculateOffset(Vector2 delta) const;
    Vector2 ContentPosition() const;
    void SetContentPosition(Vector2 position);

    Bounds m_view, m_content;
    Vector2 m_velocity;
    Vector2 m_pointerStart;  // viewport local
    Vector2 m_contentStart;
    Vector2 m_prevPosition;
    bool m_dragging = false;
};

}  // namespace eng
