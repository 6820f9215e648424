#pragma once
// Turns the graphics of a frame, in drawing order, into few draw commands. Graphics that do not
// overlap may be drawn in another order, so each one is given the lowest depth that still puts it
// over everything before it that it overlaps (the same depth when that one shares its texture);
// sorted by depth and then by texture, neighbours with one texture share a command. Clipping cuts the
// geometry itself, so clipped graphics batch like the rest.
#include <cstdint>
#include <vector>

#include "engine/render/DrawList2D.h"
#include "engine/ui/Graphic.h"

namespace eng {

class UIBatcher {
public:
    // mesh in local space; toScreen takes it to window pixels; tint multiplies every vertex colour.
    // clip: nullptr for none. Meshes wholly transparent or clipped away are dropped.
    void Add(const UIMesh& mesh, const Matrix4x4& toScreen, Color tint, const Texture* texture, const Rect* clip);
    // Appends the batches to out and starts afresh; sets out.coversScreen when a plain, wholly opaque
    // graphic covers a screen of this size.
    void Flush(DrawList2D& out, Vector2 screen);

private:
    struct Element {
        const Texture* texture;
        Rect bounds;
        uint32_t firstVertex, vertexCount, firstIndex, indexCount;
        int depth = 0;
        int key = 0;  // first appearance of its texture in this batch
        bool opaque = false;  // untextured, unclipped and wholly opaque: hides what lies under it
    };

    std::vector<Element> m_elements;
    std::vector<Vertex2D> m_vertices;
    std::vector<uint32_t> m_indices;  // relative to the element's first vertex
    std::vector<size_t> m_order;
    std::vector<Vertex2D> m_screen, m_clipped;  // one graphic's vertices in window pixels, and a cut triangle
};

}  // namespace eng
