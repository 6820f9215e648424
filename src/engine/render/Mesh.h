#pragma once
// Triangle geometry on the CPU: positions, normals, uvs, optional vertex colours and one index range
// per material slot. The renderer uploads it on first use and again whenever version() changes;
// physics may read the same positions and indices for a triangle-mesh collider.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"

namespace eng {

// The world box around a local box after an affine transform.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& m);
// The smallest box holding both.
Bounds Encapsulate(const Bounds& a, const Bounds& b);

struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class Mesh {
public:
    Mesh();

    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;      // empty: white
    std::vector<uint32_t> indices;  // triangles, clockwise seen from the front: normal = Cross(b - a, c - a)
    std::vector<SubMesh> subMeshes; // empty: one range over every index

    size_t subMeshCount() const { return subMeshes.empty() ? 1 : subMeshes.size(); }
    SubMesh subMesh(size_t i) const {
        return subMeshes.empty() ? SubMesh{0, static_cast<uint32_t>(indices.size())} : subMeshes.at(i);
    }

    const Bounds& bounds() const { return m_bounds; }
    void RecalculateBounds();
    void RecalculateNormals();
    // Call after editing the arrays; also recomputes the bounds.
    void MarkChanged();
    uint64_t version() const { return m_version; }
    // Unique for the life of the process, so caches never confuse two meshes.
    uint64_t id() const { return m_id; }

    // Room for that much more, so a merge of many parts grows each array once.
    void Reserve(size_t moreVertices, size_t moreIndices);
    // Appends another mesh moved by an affine transform, as one more sub-mesh or into the last one.
    // It costs the appended part only: call MarkChanged once after the last append.
    void Append(const Mesh& other, const Matrix4x4& transform, bool newSubMesh);

private:
    Bounds m_bounds;
    uint64_t m_version = 1;
    uint64_t m_id;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace eng
