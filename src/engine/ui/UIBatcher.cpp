#include "engine/ui/UIBatcher.h"

#include <algorithm>

namespace eng {

namespace {
bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}
bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
}  // namespace

bool UIBatcher::SameBatch(const Element& a, const Element& b) { return a.texture == b.texture && SameRect(a.clip, b.clip); }

void UIBatcher::Add(const UIMesh& mesh, const Matrix4x4& toScreen, Color tint, const Texture* texture, const Rect* clip) {
    if (mesh.empty()) return;
    Element e{texture, clip ? *clip : Rect{}, {}, static_cast<uint32_t>(m_vertices.size()),
              static_cast<uint32_t>(mesh.vertices.size()), static_cast<uint32_t>(m_indices.size()),
              static_cast<uint32_t>(mesh.indices.size())};
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY, alpha = 0;
    for (const UIVertex& v : mesh.vertices) {
        Vector3 p = toScreen.MultiplyPoint(Vector3(v.position));
        Color c = v.color * tint;
        m_vertices.push_back({{p.x, p.y}, v.uv, c});
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
        alpha = std::max(alpha, c.a);
    }
    e.bounds = {x0, y0, x1 - x0, y1 - y0};
    if (clip) e.bounds = Intersect(e.bounds, *clip);
    if (alpha <= 0 || (clip && (e.bounds.width <= 0 || e.bounds.height <= 0))) {
        m_vertices.resize(e.firstVertex);
        return;
    }
    m_indices.insert(m_indices.end(), mesh.indices.begin(), mesh.indices.end());

    for (const Element& before : m_elements)
        if (Overlap(before.bounds, e.bounds)) e.depth = std::max(e.depth, before.depth + (SameBatch(before, e) ? 0 : 1));
    e.key = static_cast<int>(m_elements.size());
    for (const Element& before : m_elements)
        if (SameBatch(before, e)) {
            e.key = before.key;
            break;
        }
    m_elements.push_back(e);
}

void UIBatcher::Flush(DrawList2D& out) {
    m_order.resize(m_elements.size());
    for (size_t i = 0; i < m_order.size(); ++i) m_order[i] = i;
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
        DrawCommand2D* prev = out.commands.empty() ? nullptr : &out.commands.back();
        if (prev && prev->texture == e.texture && SameRect(prev->clip, e.clip) && !prev->additive &&
            prev->firstIndex + prev->indexCount == firstIndex)
            prev->indexCount += e.indexCount;
        else
            out.commands.push_back({e.texture, firstIndex, e.indexCount, e.clip, false});
    }
    m_elements.clear();
    m_vertices.clear();
    m_indices.clear();
}

}  // namespace eng
