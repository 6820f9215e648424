/*
 * Builds the Bullet shape for each kind of collider, with the world scale baked into its
 * dimensions or vertices. Setters store the new size and call ShapeChanged, and the physics system
 * later calls CreateShape to replace the old shape. CreateShape is also called for bounds, so it
 * must not alter the collider.
 */
#include "engine/physics/Colliders.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"

namespace eng {

namespace {
// Bullet's default margin, kept inside the box; thin boxes get a thinner one.
constexpr float kBoxMargin = 0.04f;

// A triangle mesh shape that owns the triangles it points at and the edge information that keeps
// bodies from catching on the seams between triangles.
struct MeshStorage {
    btTriangleMesh triangles{true, false};
    btTriangleInfoMap edges;
};
// The order of the bases matters: the storage is built first and destroyed last, so the triangles
// outlive the shape that points at them.
class OwnedMeshShape : private MeshStorage, public btBvhTriangleMeshShape {
public:
    BT_DECLARE_ALIGNED_ALLOCATOR();
    template <class Fill>
    explicit OwnedMeshShape(const Fill& fill) : MeshStorage(), btBvhTriangleMeshShape(Filled(*this, fill), true) {
        // CombineMaterials relies on this edge information when it adjusts contacts with a
        // triangle. It needs the finished shape, so it is made in the constructor's body.
        btGenerateInternalEdgeInfo(this, &edges);
    }

private:
    // The storage base is complete before the mesh shape base reads the triangles.
    template <class Fill>
    static btTriangleMesh* Filled(MeshStorage& storage, const Fill& fill) {
        fill(storage.triangles);
        return &storage.triangles;
    }
};
}  // namespace

void BoxCollider::setSize(Vector3 size) {
    m_size = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(Vector3 scale) const {
    Vector3 half = bullet::Abs(Vector3::Scale(m_size, scale)) * 0.5f;
    auto box = std::make_unique<btBoxShape>(bullet::ToBt(half));
    // A box 1 thick has a half of 0.5 and keeps the 0.04 margin; a plate 0.02 thick has a half of
    // 0.01 and gets 0.005.
    box->setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
    return box;
}

void SphereCollider::setRadius(float radius) {
    m_radius = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(Vector3 scale) const {
    // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 2, 1) gives 1.
    return std::make_unique<btSphereShape>(std::fabs(m_radius) * std::max({scale.x, scale.y, scale.z}));
}

void CapsuleCollider::setRadius(float radius) {
    m_radius = radius;
    ShapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    m_height = height;
    ShapeChanged();
}

void CapsuleCollider::setDirection(int direction) {
    m_direction = std::clamp(direction, 0, 2);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(Vector3 scale) const {
    // The constructor stores its direction unclamped, so it is clamped here before it indexes the
    // scale.
    int axis = std::clamp(m_direction, 0, 2);
    // The two axes other than the length, wrapping round: for y (1) they are z (2) and x (0).
    float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    float r = std::fabs(m_radius) * across;
    // Radius 0.5 and height 2 at scale 1 leave a straight part of 1. A height below the diameter
    // leaves 0, which makes a sphere.
    float straight = std::max(0.0f, std::fabs(m_height) * scale[axis] - 2.0f * r);  // Bullet's height leaves the ends out
    switch (axis) {
        case X: return std::make_unique<btCapsuleShapeX>(r, straight);
        case Z: return std::make_unique<btCapsuleShapeZ>(r, straight);
        default: return std::make_unique<btCapsuleShape>(r, straight);
    }
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    // Rounds down to whole triangles, so 7 indices give 6. A remainder or one bad index empties
    // the whole list, which lets CreateShape index the vertices unchecked.
    size_t whole = indices.size() / 3 * 3;
    bool inRange = std::all_of(indices.begin(), indices.begin() + static_cast<std::ptrdiff_t>(whole),
                               [&](int i) { return i >= 0 && static_cast<size_t>(i) < vertices.size(); });
    if (whole != indices.size() || !inRange) {
        Log::Warning("MeshCollider: " + std::to_string(indices.size()) + " indices over " +
                     std::to_string(vertices.size()) + " vertices are not whole triangles; the mesh is empty");
        indices.clear();
    }
    m_vertices = std::move(vertices);
    m_indices = std::move(indices);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(Vector3 scale) const {
    // Even an empty mesh must return a shape, because Resolve sets the user pointer on the result
    // without a null check.
    if (m_indices.empty()) return std::make_unique<btEmptyShape>();
    return std::make_unique<OwnedMeshShape>([&](btTriangleMesh& mesh) {
        auto at = [&](size_t i) { return bullet::ToBt(Vector3::Scale(m_vertices[static_cast<size_t>(m_indices[i])], scale)); };
        for (size_t i = 0; i < m_indices.size(); i += 3) mesh.addTriangle(at(i), at(i + 1), at(i + 2), false);
    });
}

}  // namespace eng
