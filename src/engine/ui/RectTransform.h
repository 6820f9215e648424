#pragma once
// The transform of UI objects: a rectangle placed in its parent's rectangle by anchors (fractions of
// the parent's size), a pivot (a fraction of its own size), an anchored position (the pivot's offset
// from the anchor point, in canvas units) and a size delta (its size beyond the anchors' span).
// The local position of Transform is kept in step with the anchored position, so a move, a tween or
// an animation of either one is seen by the other; local scale and rotation turn around the pivot.
//
//   GameObject* go = GameObject::CreateWith<RectTransform>("Panel", &canvas->transform());
//   auto& rt = static_cast<RectTransform&>(go->transform());
#include <cstdint>
#include <vector>

#include "engine/core/Transform.h"

namespace eng {

class Canvas;
class CanvasGroup;
class Graphic;
class RectMask;

class RectTransform : public Transform {
public:
    ENG_COMPONENT(RectTransform)

    RectTransform() : Transform(RectTag{}) {}

    enum class Axis { Horizontal, Vertical };

    Vector2 anchorMin() const { return m_anchorMin; }
    Vector2 anchorMax() const { return m_anchorMax; }
    Vector2 pivot() const { return m_pivot; }
    Vector2 anchoredPosition() const { return m_anchoredPosition; }
    Vector2 sizeDelta() const { return m_sizeDelta; }
    void setAnchorMin(Vector2 v);
    void setAnchorMax(Vector2 v);
    void setAnchors(Vector2 min, Vector2 max);
    void setPivot(Vector2 v);
    void setAnchoredPosition(Vector2 v);
    void setSizeDelta(Vector2 v);
    // The edges' offsets from the anchors: bottom-left and top-right corners.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void setOffsetMin(Vector2 v);
    void setOffsetMax(Vector2 v);
    // Anchors over the whole parent and no offsets: the rectangle is the parent's.
    void Stretch();
    // Makes the size along one axis `size` without touching the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in local space, relative to the pivot (canvas units). Kept from the parent's until
    // this object's or an ancestor's anchors, pivot, size or parent change.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // Corners in world space (screen pixels for overlay canvases): bottom-left, top-left, top-right,
    // bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    // The world-space axis-aligned bounds of the corners.
    Rect WorldRect() const;
    // A screen point in this rectangle's local space (the inverse of its world matrix); false when the
    // rectangle is seen edge-on.
    bool ScreenPointToLocal(Vector2 screen, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screen) const;

    // Re-derives the local positions of this rectangle and everything below it from their anchored
    // positions after the parent's rectangle changed. Every change of anchors, pivot, size or parent
    // does it at once, so the local positions are always up to date.
    void UpdateLayout();

    // The parent's rect transform, or nullptr under a plain transform.
    const RectTransform* parentRect() const;
    // The UI components of this object, looked up again only when its list of components changes:
    // the UI system reads them for every object in every frame.
    struct Parts {
        Canvas* canvas = nullptr;
        RectMask* mask = nullptr;
        std::vector<CanvasGroup*> groups;
        std::vector<Graphic*> graphics;
    };
    const Parts& parts() const;

protected:
    void OnTransformChanged() override;
    void OnParentChanged() override { UpdateLayout(); }

private:
    // Where the pivot sits, in the parent's local space, when the anchored position is zero.
    Vector2 AnchorReference() const;
    Rect ParentRect() const;
    void SyncLocalPosition();
    void SyncChildren();
    // Forgets the kept rectangles of this object and everything below it.
    void InvalidateRects() const;

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_anchoredPosition;
    Vector2 m_sizeDelta{100, 100};
    Vector3 m_written;  // the local position this class last wrote itself
    bool m_syncing = false;
    mutable bool m_rectValid = false;  // a valid rectangle's ancestors are all valid
    mutable Rect m_rect;
    mutable const Transform* m_parentSeen = nullptr;
    mutable const RectTransform* m_parentRect = nullptr;
    mutable Parts m_parts;
    mutable size_t m_partsCount = 0;   // components when the parts were found
    mutable uint64_t m_partsLast = 0;  // the last component's id then
};

// A screen point carried along the line of sight (world z; overlay UI lives in screen pixels) onto the
// local plane of a transform with this local-to-world matrix; false when that plane is seen edge-on.
bool ScreenPointToLocal(const Matrix4x4& localToWorld, Vector2 screen, Vector2& local);

// The rect transform of a UI object, or nullptr when its transform is a plain one.
inline RectTransform* AsRect(Transform& t) { return t.isRect() ? static_cast<RectTransform*>(&t) : nullptr; }
inline const RectTransform* AsRect(const Transform& t) {
    return t.isRect() ? static_cast<const RectTransform*>(&t) : nullptr;
}

}  // namespace eng
