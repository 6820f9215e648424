#pragma once
// The collider shapes. Sizes are in the object's local units and scale with its transform.
#include <vector>

#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
public:
    ENG_COMPONENT(BoxCollider)
    explicit BoxCollider(Vector3 size = Vector3::one(), Vector3 center = {}) : m_size(size) { setCenter(center); }
    Vector3 size() const { return m_size; }
    void setSize(Vector3 size);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;

private:
    Vector3 m_size;
};

class SphereCollider : public Collider {
public:
    ENG_COMPONENT(SphereCollider)
    explicit SphereCollider(float radius = 0.5f, Vector3 center = {}) : m_radius(radius) { setCenter(center); }
    float radius() const { return m_radius; }
    void setRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;

private:
    float m_radius;
};

// A cylinder with round ends; height is the whole length, ends included.
class CapsuleCollider : public Collider {
public:
    ENG_COMPONENT(CapsuleCollider)
    enum Direction { X = 0, Y = 1, Z = 2 };
    explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f, int direction = Y, Vector3 center = {})
        : m_radius(radius), m_height(height), m_direction(direction) {
        setCenter(center);
    }
    float radius() const { return m_radius; }
    void setRadius(float radius);
    float height() const { return m_height; }
    void setHeight(float height);
    int direction() const { return m_direction; }  // the axis of its length: 0 x, 1 y, 2 z
    void setDirection(int direction);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;

private:
    float m_radius, m_height;
    int m_direction;
};

// A static triangle mesh (a plate with a hole). It never moves as part of a body: under a
// Rigidbody it follows its object's transform like a kinematic obstacle.
class MeshCollider : public Collider {
public:
    ENG_COMPONENT(MeshCollider)
    MeshCollider() = default;
    // Three indices per triangle into vertices, in the object's local space.
    MeshCollider(std::vector<Vector3> vertices, std::vector<int> indices) { SetMesh(std::move(vertices), std::move(indices)); }
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);
    const std::vector<Vector3>& vertices() const { return m_vertices; }
    const std::vector<int>& indices() const { return m_indices; }

protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;
    bool concave() const override { return true; }

private:
    std::vector<Vector3> m_vertices;
    std::vector<int> m_indices;
};

}  // namespace eng
