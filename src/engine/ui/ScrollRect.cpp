/*
 * Scrolls by changing the content's anchored position, from a drag, the wheel, a normalised
 * position or the inertia and pull back run in LateUpdate. UpdateBounds measures view and content
 * in the view's local space, and CalculateOffset reads those kept bounds to tell how far a move
 * overshoots, so the bounds have to be refreshed before it is called. The movement type then
 * decides whether an overshoot is removed, softened or left alone. Moves end in
 * SetContentPosition, which holds the axes that are switched off and raises onValueChanged.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {
// The farther past the edge, the less a drag moves the content.
float RubberDelta(float overStretching, float viewSize) {
    // In a view of 100, an overshoot of 100 gives (1 - 1 / 1.55) * 100, about 35; the result nears
    // the view's size but does not reach it, and keeps the overshoot's sign.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(overStretching);
}
}  // namespace

RectTransform* ScrollRect::View() { return viewport ? viewport.get() : AsRect(transform()); }

bool ScrollRect::UpdateBounds() {
    RectTransform* view = View();
    RectTransform* c = content.get();
    if (!view || !c) return false;
    Rect vr = view->rect();
    m_view = {{vr.xMin(), vr.yMin()}, {vr.xMax(), vr.yMax()}};
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    Matrix4x4 toView = view->worldToLocalMatrix();
    // Starts inside out, so that the first corner sets both ends.
    m_content = {{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
    for (Vector3 w : corners) {
        // Going through world space takes in the content's own scale and rotation; what is kept is
        // the box around the turned corners.
        Vector3 p = toView.MultiplyPoint(w);
        m_content.min = {std::min(m_content.min.x, p.x), std::min(m_content.min.y, p.y)};
        m_content.max = {std::max(m_content.max.x, p.x), std::max(m_content.max.y, p.y)};
    }
    // Content smaller than the view: it sits where its pivot puts it, as if it were the view's size.
    for (int axis = 0; axis < 2; ++axis) {
        auto get = [axis](Vector2& v) -> float& { return axis ? v.y : v.x; };
        Vector2 viewSize = m_view.size(), contentSize = m_content.size(), pivot = c->pivot();
        float excess = get(viewSize) - get(contentSize);
        if (excess <= 0) continue;
        // Widens the range to the view's size while holding the pivot's place in it. For a view of
        // 100 and content from -10 to 50 with pivot 1, the excess is 40, the centre moves from 20
        // to 0 and the range becomes -50 to 50, its upper end unmoved.
        float centre = (get(m_content.min) + get(m_content.max)) * 0.5f - excess * (get(pivot) - 0.5f);
        get(m_content.min) = centre - get(viewSize) * 0.5f;
        get(m_content.max) = centre + get(viewSize) * 0.5f;
    }
    return true;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    // The delta is a move not made yet. With a view from 0 to 100 and content from -50 to 150, a
    // delta of 70 puts the lower end at 20, so the offset is -20; differences within 0.001 count
    // as none.
    Vector2 min = m_content.min + delta, max = m_content.max + delta;
    if (horizontal) {
        float maxOffset = m_view.max.x - max.x, minOffset = m_view.min.x - min.x;
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical) {
        float maxOffset = m_view.max.y - max.y, minOffset = m_view.min.y - min.y;
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

Vector2 ScrollRect::ContentPosition() const { return content ? content->anchoredPosition() : Vector2{}; }

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    Vector2 now = c->anchoredPosition();
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (position.x == now.x && position.y == now.y) return;
    c->setAnchoredPosition(position);
    // normalizedPosition measures the bounds again, so listeners get the place after the move.
    onValueChanged.Raise(normalizedPosition());
}

Vector2 ScrollRect::normalizedPosition() {
    if (!UpdateBounds()) return {};
    Vector2 out;
    for (int axis = 0; axis < 2; ++axis) {
        float viewMin = axis ? m_view.min.y : m_view.min.x, contentMin = axis ? m_content.min.y : m_content.min.x;
        float hidden = (axis ? m_content.size().y - m_view.size().y : m_content.size().x - m_view.size().x);
        // With content 300 long in a view of 100, 200 are hidden; a content start 50 before the
        // view's gives 50 / 200 = 0.25. When nothing is hidden the answer is 0 or 1, which avoids
        // dividing by zero.
        float v = hidden > 0 ? (viewMin - contentMin) / hidden : (viewMin > contentMin ? 1.0f : 0.0f);
        (axis ? out.y : out.x) = v;
    }
    return out;
}

void ScrollRect::setNormalizedPosition(Vector2 position) {
    if (!UpdateBounds()) return;
    Vector2 p = ContentPosition();
    for (int axis = 0; axis < 2; ++axis) {
        float viewMin = axis ? m_view.min.y : m_view.min.x, contentMin = axis ? m_content.min.y : m_content.min.x;
        float hidden = axis ? m_content.size().y - m_view.size().y : m_content.size().x - m_view.size().x;
        // Where the content's lower end must lie; its distance from the present end is added to
        // the anchored position.
        float target = viewMin - (axis ? position.y : position.x) * hidden;
        (axis ? p.y : p.x) += target - contentMin;
    }
    SetContentPosition(p);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { m_velocity = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    // From where the finger went down, so the content keeps under it once the drag threshold is past.
    RectTransform* view = View();
    if (!view || !content || !view->ScreenPointToLocal(e.pressPosition, m_pointerStart)) return;
    m_contentStart = ContentPosition();
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* view = View();
    Vector2 local;
    if (!m_dragging || !view || !view->ScreenPointToLocal(e.position, local) || !UpdateBounds()) return;
    // Measured from the start of the drag instead of summed up per event, so content held at an
    // edge stays there until the finger has come back over the overshoot.
    Vector2 position = m_contentStart + (local - m_pointerStart);
    // The bounds describe the content where it is now, so the offset is asked for the step from
    // there.
    Vector2 offset = CalculateOffset(position - ContentPosition());
    position += offset;
    // The offset has brought the content to the edge; the elastic type gives a damped part of the
    // overshoot back.
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, m_view.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, m_view.size().y);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { m_dragging = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!UpdateBounds()) return;
    Vector2 delta{e.scrollDelta.x, -e.scrollDelta.y};  // wheel up shows what is above
    if (vertical && !horizontal) {
        // A view that scrolls only vertically also takes a sideways wheel movement when that is
        // the stronger one.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    Vector2 position = ContentPosition() + delta * scrollSensitivity;
    // Elastic content may overshoot here, as LateUpdate pulls it back.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - ContentPosition());
    SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
    const float dt = Time::unscaledDeltaTime();
    if (dt <= 0 || !UpdateBounds()) return;
    Vector2 offset = CalculateOffset({});
    if (!m_dragging && (offset.sqrMagnitude() > 0 || m_velocity.sqrMagnitude() > 0)) {
        Vector2 position = ContentPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& p = axis ? position.y : position.x;
            float& v = axis ? m_velocity.y : m_velocity.x;
            float o = axis ? offset.y : offset.x;
            if (!(axis ? vertical : horizontal)) {
                v = 0;
            } else if (movementType == MovementType::Elastic && o != 0) {
                // The goal p + o is the edge; v is passed along so that the pull carries on from
                // the current speed over the frames.
                p = Mathf::SmoothDamp(p, p + o, v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // Raising to dt makes the slowdown independent of the frame rate: at 0.135, a
                // speed of 1000 is 135 after one second in however many steps. Decay alone would
                // not reach zero, hence the cut below 1.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - ContentPosition());
        SetContentPosition(position);
    }
    if (m_dragging && inertia) {
        Vector2 now = (ContentPosition() - m_prevPosition) / dt;
        // Blends in the measured speed, a fifth of it at a dt of 0.02, so one jerky frame does not
        // decide the fling.
        m_velocity = Vector2::Lerp(m_velocity, now, dt * 10);
    }
    // Kept up outside drags too, so the first frame of a drag measures only its own movement.
    m_prevPosition = ContentPosition();
}

}  // namespace eng
