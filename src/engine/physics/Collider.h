#pragma once
// A shape that takes part in physics. On an object with a Rigidbody above it (on the same object or
// an ancestor) it moves with that body, and the colliders of a body together make its shape; without
// one it is static scenery. A trigger never pushes anything back: it reports what is inside it.
#include <cstdint>
#include <memory>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCollisionShape;
class btCollisionObject;

namespace eng {

class PhysicsSystem;
class Rigidbody;

// How a surface responds to contact. Two touching colliders use the average of their values.
struct PhysicMaterial {
    float friction = 0.6f;    // Coulomb coefficient
    float bounciness = 0.0f;  // 0: no bounce, 1: the contact gives back all its speed
    // Metres: how far ahead of a rolling shape the ground's push acts. A little by default, so a
    // round body at rest on a triangle mesh does not creep away (Bullet's contacts there drift).
    float rollingFriction = 0.005f;
};

class Collider : public Component {
public:
    ENG_COMPONENT(Collider)
    Collider();
    ~Collider() override;

    bool isTrigger() const { return m_isTrigger; }
    void setIsTrigger(bool trigger);
    const PhysicMaterial& material() const { return m_material; }
    void setMaterial(const PhysicMaterial& material) { m_material = material; }
    // Where the shape sits in the object's local space.
    Vector3 center() const { return m_center; }
    void setCenter(Vector3 center);

    // The world box around the collider where its object is now.
    Bounds bounds() const;
    // The nearest rigid body on this object or above it, or nullptr.
    Rigidbody* attachedRigidbody() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

    // The shape at this world scale (absolute values), centred on the origin.
    virtual std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const = 0;
    // Bullet moves no concave shape: such a collider stays a separate object even under a body.
    virtual bool concave() const { return false; }
    // Size, radius or mesh changed: the shape is rebuilt before the next step or query.
    void ShapeChanged();

private:
    friend class PhysicsSystem;

    bool m_isTrigger = false;
    PhysicMaterial m_material;
    Vector3 m_center;

    // Kept by the physics system.
    PhysicsSystem* m_system = nullptr;  // while enabled in a world
    std::unique_ptr<btCollisionShape> m_shape;
    Vector3 m_shapeScale;
    bool m_shapeStale = true;
    std::unique_ptr<btCollisionObject> m_object;  // when it stands alone (static, trigger, concave)
    Rigidbody* m_owner = nullptr;                 // the body it is part of, or that it follows
    int m_childIndex = -1;                        // its place in its body's compound shape
    uint64_t m_stamp = 0;                         // its transform's change stamp when last synced
};

}  // namespace eng
