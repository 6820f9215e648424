/*
 * Holds the CPU side of a mesh: it derives bounds and normals from the vertex and index arrays and
 * joins meshes into one. Append and the Recalculate methods do not raise the version, so a caller
 * that edits the arrays finishes with MarkChanged, which also refreshes the bounds.
 */
#include "engine/render/Mesh.h"

#include <atomic>

namespace eng {

namespace {
// Atomic, so meshes created on different threads get different ids. Counting starts at 1, which
// leaves 0 unused.
std::atomic<uint64_t> g_nextMeshId{1};
}  // namespace

Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
    Vector3 c = m.MultiplyPoint(local.center);
    const Vector3& extents = local.extents;
    Vector3 e;
    // Absolute values give the axis-aligned box around the transformed one. Extents of 1 turned 45
    // degrees about y become about 1.41 along x and z.
    for (int row = 0; row < 3; ++row)
        e[row] = std::fabs(m.at(row, 0)) * extents.x + std::fabs(m.at(row, 1)) * extents.y +
                 std::fabs(m.at(row, 2)) * extents.z;
    return {c, e};
}

Bounds Encapsulate(const Bounds& a, const Bounds& b) {
    return Bounds::FromMinMax(Vector3::Min(a.min(), b.min()), Vector3::Max(a.max(), b.max()));
}

Mesh::Mesh() : m_id(g_nextMeshId++) {}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        m_bounds = {};
        return;
    }
    Vector3 lo = vertices[0], hi = vertices[0];
    for (const Vector3& v : vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    m_bounds = Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3::zero());
    // Stops before an incomplete last triangle. The cross product's length is twice the area, so
    // larger triangles weigh more in shared vertices until the final normalising.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vector3 &a = vertices[indices[i]], &b = vertices[indices[i + 1]], &c = vertices[indices[i + 2]];
        Vector3 n = Vector3::Cross(b - a, c - a);  // area-weighted
        for (int k = 0; k < 3; ++k) normals[indices[i + k]] += n;
    }
    for (Vector3& n : normals) n = n.normalized();
}

void Mesh::MarkChanged() {
    RecalculateBounds();
    ++m_version;
}

void Mesh::Reserve(size_t moreVertices, size_t moreIndices) {
    vertices.reserve(vertices.size() + moreVertices);
    normals.reserve(normals.size() + moreVertices);
    uv.reserve(uv.size() + moreVertices);
    indices.reserve(indices.size() + moreIndices);
}

// With newSubMesh the added indices form their own range, otherwise they extend the last one.
void Mesh::Append(const Mesh& other, const Matrix4x4& transform, bool newSubMesh) {
    const auto base = static_cast<uint32_t>(vertices.size());
    const bool hadColors = !colors.empty() || !other.colors.empty();
    // Vertices stored before colours came into use are filled with white, so that colour i still
    // belongs to vertex i.
    if (hadColors && colors.size() < vertices.size()) colors.resize(vertices.size(), Color::white());
    const Matrix4x4 normalMatrix = transform.inverse();
    for (size_t i = 0; i < other.vertices.size(); ++i) {
        vertices.push_back(transform.MultiplyPoint(other.vertices[i]));
        // Normals go through the inverse transpose, so non-uniform scales keep them perpendicular.
        Vector3 n = i < other.normals.size() ? other.normals[i] : Vector3::up();
        normals.push_back(Vector3{normalMatrix.at(0, 0) * n.x + normalMatrix.at(1, 0) * n.y + normalMatrix.at(2, 0) * n.z,
                                  normalMatrix.at(0, 1) * n.x + normalMatrix.at(1, 1) * n.y + normalMatrix.at(2, 1) * n.z,
                                  normalMatrix.at(0, 2) * n.x + normalMatrix.at(1, 2) * n.y + normalMatrix.at(2, 2) * n.z}
                              .normalized());
        uv.push_back(i < other.uv.size() ? other.uv[i] : Vector2{});
        if (hadColors) colors.push_back(i < other.colors.size() ? other.colors[i] : Color::white());
    }
    // Indices present before need a range of their own first. Adding 6 to 36 as a new submesh
    // gives {0, 36} and {36, 6}.
    if (subMeshes.empty()) subMeshes.push_back({0, static_cast<uint32_t>(indices.size())});
    if (newSubMesh) subMeshes.push_back({static_cast<uint32_t>(indices.size()), 0});
    for (uint32_t idx : other.indices) indices.push_back(base + idx);
    subMeshes.back().indexCount = static_cast<uint32_t>(indices.size()) - subMeshes.back().firstIndex;
}

}  // namespace eng
