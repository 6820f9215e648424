/*
 * Appends vertices and triangles to a graphic's mesh, and finds the rectangle and canvas a graphic
 * belongs to.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

uint32_t UIMesh::AddVertex(Vector2 p, Vector2 uv, Color c) {
    vertices.push_back({p, uv, c});
    return static_cast<uint32_t>(vertices.size() - 1);
}

void UIMesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }

// Corners run bottom-left, top-left, top-right, bottom-right, and both triangles share the first
// and third. Indices count from the vertices already present: after one quad, i is 4.
void UIMesh::AddQuad(Rect r, Rect uv, Color c) {
    uint32_t i = AddVertex({r.xMin(), r.yMin()}, {uv.xMin(), uv.yMin()}, c);
    AddVertex({r.xMin(), r.yMax()}, {uv.xMin(), uv.yMax()}, c);
    AddVertex({r.xMax(), r.yMax()}, {uv.xMax(), uv.yMax()}, c);
    AddVertex({r.xMax(), r.yMin()}, {uv.xMax(), uv.yMin()}, c);
    AddTriangle(i, i + 1, i + 2);
    AddTriangle(i, i + 2, i + 3);
}

// Dereferenced unchecked, so the object's transform must be a RectTransform.
RectTransform& Graphic::rectTransform() const { return *AsRect(transform()); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

bool Graphic::HitTest(Vector2 local) const { return rectTransform().rect().Contains(local); }

}  // namespace eng
