/*
 * Works out a rectangle and a local position from anchors, pivot, size delta and anchored
 * position. Rectangles are computed on demand from the parent's and kept until invalidated, while
 * local positions are written at once: a change of anchors, pivot or size runs UpdateLayout, which
 * drops the kept rectangles, rewrites this position and then descends to the rect children. A move
 * made on the local position itself comes back through OnTransformChanged and becomes an anchored
 * position. m_written and m_syncing keep these two directions from feeding each other.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace eng {

// A changed parent is noticed here by pointer comparison; the kept rectangles are dropped with it,
// since they were measured against the old parent.
const RectTransform* RectTransform::parentRect() const {
    if (parent() != m_parentSeen) {
        m_parentSeen = parent();
        m_parentRect = m_parentSeen ? AsRect(*m_parentSeen) : nullptr;
        InvalidateRects();
    }
    return m_parentRect;
}

const RectTransform::Parts& RectTransform::parts() const {
    const auto& all = gameObject().components();
    uint64_t last = all.back()->instanceId();  // the transform itself is always there
    // Both the count and the last id are compared, because removing a component from the middle
    // leaves the last id as it was.
    if (all.size() == m_partsCount && last == m_partsLast) return m_parts;
    m_partsCount = all.size();
    m_partsLast = last;
    m_parts = {};
    for (const auto& c : all) {
        Component* raw = c.get();
        if (auto* canvas = dynamic_cast<Canvas*>(raw)) m_parts.canvas = canvas;
        else if (auto* mask = dynamic_cast<RectMask*>(raw)) m_parts.mask = mask;
        else if (auto* group = dynamic_cast<CanvasGroup*>(raw)) m_parts.groups.push_back(group);
        else if (auto* graphic = dynamic_cast<Graphic*>(raw)) m_parts.graphics.push_back(graphic);
    }
    return m_parts;
}

Rect RectTransform::ParentRect() const {
    const RectTransform* p = parentRect();
    return p ? p->rect() : Rect{};
}

Rect RectTransform::rect() const {
    if (m_rectValid && parent() == m_parentSeen) return m_rect;
    // This has to run before m_rectValid is set: on a changed parent it clears that flag, and it
    // makes the ancestors valid first, which InvalidateRects relies on to stop early.
    Rect pr = ParentRect();
    // With a parent 800 wide, anchors at 0.25 and 0.75 and a size delta of 20, the width is 800 *
    // 0.5 + 20 = 420, and a pivot of 0.5 puts the left edge at -210.
    Vector2 size{pr.width * (m_anchorMax.x - m_anchorMin.x) + m_sizeDelta.x,
                 pr.height * (m_anchorMax.y - m_anchorMin.y) + m_sizeDelta.y};
    m_rect = {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
    m_rectValid = true;
    return m_rect;
}

void RectTransform::InvalidateRects() const {
    if (!m_rectValid) return;  // nothing below is valid either
    m_rectValid = false;
    for (Transform* child : children())
        if (const RectTransform* r = AsRect(*child)) r->InvalidateRects();
}

// A parent spanning -400 to 400 with anchors at 0.25 and 0.75 gives -200 and 200; a pivot of 0
// picks -200, a pivot of 0.5 picks 0.
Vector2 RectTransform::AnchorReference() const {
    Rect pr = ParentRect();
    Vector2 lo{pr.x + pr.width * m_anchorMin.x, pr.y + pr.height * m_anchorMin.y};
    Vector2 hi{pr.x + pr.width * m_anchorMax.x, pr.y + pr.height * m_anchorMax.y};
    return lo + Vector2::Scale(hi - lo, m_pivot);
}

void RectTransform::SyncLocalPosition() {
    Vector2 at = AnchorReference() + m_anchoredPosition;
    Vector3 now = localPosition();
    // Recorded even when the position already matches, so that OnTransformChanged compares with
    // the latest target. The depth is kept, as anchors say nothing about z.
    m_written = {at.x, at.y, now.z};
    if (now.x == at.x && now.y == at.y) return;
    m_syncing = true;
    setLocalPosition(m_written);
    m_syncing = false;
}

void RectTransform::OnTransformChanged() {
    if (m_syncing) return;
    Vector3 p = localPosition();
    if (p.x == m_written.x && p.y == m_written.y) return;  // rotation, scale, order or depth
    // Someone moved the local position itself (a tween, an animation, a re-parent keeping the world
    // position): the anchored position follows.
    m_written = p;
    m_anchoredPosition = Vector2(p.x, p.y) - AnchorReference();
}

void RectTransform::SyncChildren() {
    for (Transform* child : children())
        if (RectTransform* r = AsRect(*child)) r->UpdateLayout();
}

void RectTransform::UpdateLayout() {
    // The rectangles must go first: the children place themselves from this one's, and a stale one
    // would put them where they were before.
    InvalidateRects();
    SyncLocalPosition();
    SyncChildren();
}

void RectTransform::setAnchorMin(Vector2 v) {
    m_anchorMin = v;
    UpdateLayout();
}

void RectTransform::setAnchorMax(Vector2 v) {
    m_anchorMax = v;
    UpdateLayout();
}

void RectTransform::setAnchors(Vector2 min, Vector2 max) {
    m_anchorMin = min;
    m_anchorMax = max;
    UpdateLayout();
}

void RectTransform::setPivot(Vector2 v) {
    m_pivot = v;
    UpdateLayout();
}

void RectTransform::setAnchoredPosition(Vector2 v) {
    m_anchoredPosition = v;
    // The rectangle is relative to the pivot, so moving the pivot changes neither it nor the
    // children's local positions.
    SyncLocalPosition();
}

void RectTransform::setSizeDelta(Vector2 v) {
    m_sizeDelta = v;
    UpdateLayout();
}

Vector2 RectTransform::offsetMin() const { return m_anchoredPosition - Vector2::Scale(m_sizeDelta, m_pivot); }

Vector2 RectTransform::offsetMax() const {
    return m_anchoredPosition + Vector2::Scale(m_sizeDelta, Vector2::one() - m_pivot);
}

// Moves the bottom-left corner and holds the top-right one. With pivot 0.5, size 100 and position
// 0, going from -50 to -30 is a change of 20: the size becomes 80, the position 10, and offsetMax
// stays 50.
void RectTransform::setOffsetMin(Vector2 v) {
    Vector2 change = v - offsetMin();
    m_sizeDelta -= change;
    m_anchoredPosition += Vector2::Scale(change, Vector2::one() - m_pivot);
    UpdateLayout();
}

void RectTransform::setOffsetMax(Vector2 v) {
    Vector2 change = v - offsetMax();
    m_sizeDelta += change;
    m_anchoredPosition += Vector2::Scale(change, m_pivot);
    UpdateLayout();
}

void RectTransform::Stretch() {
    m_anchorMin = Vector2::zero();
    m_anchorMax = Vector2::one();
    m_sizeDelta = Vector2::zero();
    m_anchoredPosition = Vector2::zero();
    UpdateLayout();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect pr = ParentRect();
    // Solves the size formula of rect() for the size delta: 500 wanted in a parent 800 wide with
    // half of it spanned gives 100.
    if (axis == Axis::Horizontal) m_sizeDelta.x = size - pr.width * (m_anchorMax.x - m_anchorMin.x);
    else m_sizeDelta.y = size - pr.height * (m_anchorMax.y - m_anchorMin.y);
    UpdateLayout();
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    Rect r = rect();
    Matrix4x4 m = localToWorldMatrix();
    corners[0] = m.MultiplyPoint({r.xMin(), r.yMin(), 0});
    corners[1] = m.MultiplyPoint({r.xMin(), r.yMax(), 0});
    corners[2] = m.MultiplyPoint({r.xMax(), r.yMax(), 0});
    corners[3] = m.MultiplyPoint({r.xMax(), r.yMin(), 0});
}

Rect RectTransform::WorldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    // Under rotation or a negative scale no fixed corner is the lowest or highest, so all four are
    // compared.
    float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return {x0, y0, x1 - x0, y1 - y0};
}

bool ScreenPointToLocal(const Matrix4x4& localToWorld, Vector2 screen, Vector2& local) {
    Matrix4x4 inv = localToWorld.inverse();
    Vector3 origin = inv.MultiplyPoint({screen.x, screen.y, 0});
    Vector3 dir = inv.MultiplyVector({0, 0, 1});
    // The line runs along the plane, so it has no single crossing point and the division below
    // would blow up.
    if (std::fabs(dir.z) < 1e-6f) return false;
    float t = -origin.z / dir.z;
    local = {origin.x + dir.x * t, origin.y + dir.y * t};
    return true;
}

bool RectTransform::ScreenPointToLocal(Vector2 screen, Vector2& local) const {
    return eng::ScreenPointToLocal(localToWorldMatrix(), screen, local);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    return ScreenPointToLocal(screen, local) && rect().Contains(local);
}

}  // namespace eng
