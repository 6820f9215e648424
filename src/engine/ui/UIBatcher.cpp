/*
 * Add turns one mesh into an element: vertices moved to window pixels and tinted, triangles cut
 * where a clip needs it, then bounds, depth and key worked out against the elements already added.
 * Call order therefore matters, as it stands for the drawing order. Flush sorts the elements,
 * rebases their indices onto the draw list, joins neighbours where it can and empties the shared
 * vertex and index stores for the next round.
 */
#include "engine/ui/UIBatcher.h"

#include <algorithm>

namespace eng {

namespace {
// The comparisons are strict, so rectangles that merely share an edge do not overlap, and tiles
// laid side by side can stay at one depth.
bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// Cuts a triangle to the clip rectangle (Sutherland-Hodgman, one edge at a time); what is left is a
// convex polygon, its attributes interpolated along the cut edges.
void ClipTriangle(const Vertex2D (&tri)[3], const Rect& clip, std::vector<Vertex2D>& out) {
    std::vector<Vertex2D> poly(tri, tri + 3), next;
    auto lerp = [](const Vertex2D& a, const Vertex2D& b, float t) {
        return Vertex2D{a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t,
                        Color(a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
                              a.color.b + (b.color.b - a.color.b) * t, a.color.a + (b.color.a - a.color.a) * t)};
    };
    // Each pass reads the polygon left by the pass before, so a triangle may gain corners as it
    // goes; once nothing is left the remaining edges are skipped.
    for (int edge = 0; edge < 4 && !poly.empty(); ++edge) {
        // Signed distance inside the edge: x >= xMin, x <= xMax, y >= yMin, y <= yMax.
        auto inside = [&](const Vertex2D& v) {
            switch (edge) {
                case 0: return v.position.x - clip.xMin();
                case 1: return clip.xMax() - v.position.x;
                case 2: return v.position.y - clip.yMin();
                default: return clip.yMax() - v.position.y;
            }
        };
        next.clear();
        for (size_t i = 0; i < poly.size(); ++i) {
            const Vertex2D& a = poly[i];
            const Vertex2D& b = poly[(i + 1) % poly.size()];
            const float da = inside(a), db = inside(b);
            if (da >= 0) next.push_back(a);
            // The ends lie on different sides, so da - db cannot be zero. With da = 2 and db = -6
            // the new vertex sits at t = 2 / 8 = 0.25 from a to b.
            if ((da >= 0) != (db >= 0)) next.push_back(lerp(a, b, da / (da - db)));
        }
        poly.swap(next);
    }
    out = std::move(poly);
}

}  // namespace

void UIBatcher::Add(const UIMesh& mesh, const Matrix4x4& toScreen, Color tint, const Texture* texture, const Rect* clip) {
    if (mesh.empty()) return;
    // Clipping is done here, on the geometry, so that clipped graphics batch with the rest.
    Element e{texture, {}, static_cast<uint32_t>(m_vertices.size()), 0, static_cast<uint32_t>(m_indices.size()), 0};
    float alpha = 0, leastAlpha = 1;
    m_screen.clear();
    for (const UIVertex& v : mesh.vertices) {
        Vector3 p = toScreen.MultiplyPoint(Vector3(v.position));
        Color c = v.color * tint;
        m_screen.push_back({{p.x, p.y}, v.uv, c});
        alpha = std::max(alpha, c.a);
        leastAlpha = std::min(leastAlpha, c.a);
    }
    // Wholly transparent meshes leave before anything is appended to the shared stores, so there
    // is nothing to undo.
    if (alpha <= 0) return;
    auto inClip = [&](const Vertex2D& v) {
        return v.position.x >= clip->xMin() && v.position.x <= clip->xMax() && v.position.y >= clip->yMin() &&
               v.position.y <= clip->yMax();
    };
    // A mesh wholly inside the clip is copied as it is and keeps its shared vertices; cutting
    // gives each triangle vertices of its own.
    if (!clip || std::all_of(m_screen.begin(), m_screen.end(), inClip)) {
        // A plain quad (a panel's backdrop): its bounds are what it paints.
        e.opaque = !texture && leastAlpha >= 1.0f && mesh.vertices.size() == 4 && mesh.indices.size() == 6;
        m_vertices.insert(m_vertices.end(), m_screen.begin(), m_screen.end());
        m_indices.insert(m_indices.end(), mesh.indices.begin(), mesh.indices.end());
    } else {
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const Vertex2D tri[3] = {m_screen[mesh.indices[i]], m_screen[mesh.indices[i + 1]], m_screen[mesh.indices[i + 2]]};
            ClipTriangle(tri, *clip, m_clipped);
            if (m_clipped.size() < 3) continue;
            // Indices count from the element's first vertex, so the polygon's start is taken
            // relative to it and not to the whole store.
            const auto first = static_cast<uint32_t>(m_vertices.size()) - e.firstVertex;
            m_vertices.insert(m_vertices.end(), m_clipped.begin(), m_clipped.end());
            // The polygon is convex, so a fan from its first vertex fills it: five corners give
            // (0,1,2), (0,2,3) and (0,3,4).
            for (uint32_t k = 1; k + 1 < m_clipped.size(); ++k) m_indices.insert(m_indices.end(), {first, first + k, first + k + 1});
        }
    }
    e.vertexCount = static_cast<uint32_t>(m_vertices.size()) - e.firstVertex;
    e.indexCount = static_cast<uint32_t>(m_indices.size()) - e.firstIndex;
    // Without triangles there is nothing to draw, so vertices already appended are taken back and
    // no element is recorded.
    if (e.indexCount == 0) {
        m_vertices.resize(e.firstVertex);
        return;
    }
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (size_t i = e.firstVertex; i < m_vertices.size(); ++i) {
        const Vector2 p = m_vertices[i].position;
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    e.bounds = {x0, y0, x1 - x0, y1 - y0};
    // A turned quad has vertices away from the corners of its bounds, so its bounds would claim
    // more than it paints. Exact comparison works because x0 to y1 were copied from these same
    // vertices.
    const auto onCorner = [&](const Vertex2D& v) {
        return (v.position.x == x0 || v.position.x == x1) && (v.position.y == y0 || v.position.y == y1);
    };
    e.opaque = e.opaque && std::all_of(m_vertices.begin() + e.firstVertex, m_vertices.end(), onCorner);  // not turned

    // For example, A with texture 1 gets depth 0, B with texture 2 over A gets 1, and C with
    // texture 1 over both gets 2, so C cannot slip under B to join A.
    for (const Element& before : m_elements)
        if (Overlap(before.bounds, e.bounds)) e.depth = std::max(e.depth, before.depth + (before.texture == e.texture ? 0 : 1));
    // The key is the index of the first element with this texture, which brings equal textures
    // together within a depth.
    e.key = static_cast<int>(m_elements.size());
    for (const Element& before : m_elements)
        if (before.texture == e.texture) {
            e.key = before.key;
            break;
        }
    m_elements.push_back(e);
}

void UIBatcher::Flush(DrawList2D& out, Vector2 screen) {
    for (const Element& e : m_elements)
        if (e.opaque && e.bounds.xMin() <= 0 && e.bounds.yMin() <= 0 && e.bounds.xMax() >= screen.x && e.bounds.yMax() >= screen.y)
            out.coversScreen = true;
    m_order.resize(m_elements.size());
    for (size_t i = 0; i < m_order.size(); ++i) m_order[i] = i;
    // Overlapping elements with one texture may share depth and key, so the sort must be stable to
    // keep the later one on top.
    std::stable_sort(m_order.begin(), m_order.end(), [&](size_t a, size_t b) {
        const Element &ea = m_elements[a], &eb = m_elements[b];
        return ea.depth != eb.depth ? ea.depth < eb.depth : ea.key < eb.key;
    });
    for (size_t i : m_order) {
        const Element& e = m_elements[i];
        const uint32_t base = static_cast<uint32_t>(out.vertices.size());
        out.vertices.insert(out.vertices.end(), m_vertices.begin() + e.firstVertex,
                            m_vertices.begin() + e.firstVertex + e.vertexCount);
        const uint32_t firstIndex = static_cast<uint32_t>(out.indices.size());
        for (uint32_t k = 0; k < e.indexCount; ++k) out.indices.push_back(base + m_indices[e.firstIndex + k]);
        // The last command may date from before this flush; it is extended when its texture
        // matches, it has no clip, is not additive and its indices end where these begin.
        DrawCommand2D* prev = out.commands.empty() ? nullptr : &out.commands.back();
        if (prev && prev->texture == e.texture && prev->clip.width <= 0 && !prev->additive &&
            prev->firstIndex + prev->indexCount == firstIndex)
            prev->indexCount += e.indexCount;
        else
            out.commands.push_back({e.texture, firstIndex, e.indexCount, {}, false});
    }
    m_elements.clear();
    m_vertices.clear();
    m_indices.clear();
}

}  // namespace eng
