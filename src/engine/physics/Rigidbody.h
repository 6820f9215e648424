#pragma once
// A body moved by the physics world. Its shape is made of the colliders on its object and on its
// children (down to the next body). Dynamic bodies write their pose to the transform after every
// step; a transform moved by code, and every kinematic body, is pushed into the world before it.
//
// Drag works like the usual game engines': every step velocity *= 1 / (1 + drag * dt), after the
// step's forces and gravity, before contacts are solved. The same holds for angularDrag.
// The centre of mass is the centre of the body's collider when it has one, else the object's origin.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btRigidBody;
class btCompoundShape;
class btCollisionShape;

namespace eng {

class Collider;
class PhysicsSystem;

enum class ForceMode {
    Force,          // newtons, over the next step: dv = F * dt / m
    Acceleration,   // m/s^2, over the next step, whatever the mass
    Impulse,        // newton-seconds, at once: dv = F / m
    VelocityChange  // m/s, at once, whatever the mass
};

// World axes along which the body may not move, and about which it may not turn.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<uint32_t>(a) & static_cast<uint32_t>(RigidbodyConstraints::FreezeAll));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (set & flags) != RigidbodyConstraints::None;
}

enum class CollisionDetectionMode {
    Discrete,   // contacts at the step's poses only
    Continuous  // fast motion is swept, so a small fast body cannot pass through thin geometry
};

class Rigidbody : public Component {
public:
    ENG_COMPONENT(Rigidbody)
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return m_mass; }  // kilograms
    void setMass(float kg);
    float drag() const { return m_drag; }  // per second
    void setDrag(float drag) { m_drag = drag > 0 ? drag : 0; }
    float angularDrag() const { return m_angularDrag; }
    void setAngularDrag(float drag) { m_angularDrag = drag > 0 ? drag : 0; }
    bool useGravity() const { return m_useGravity; }
    void setUseGravity(bool use);
    // Moved by code only, never by forces or contacts; it still pushes dynamic bodies.
    bool isKinematic() const { return m_isKinematic; }
    void setIsKinematic(bool kinematic);
    // Continuous by default: every body in this game is small and fast when it matters.
    CollisionDetectionMode collisionDetectionMode() const { return m_detection; }
    void setCollisionDetectionMode(CollisionDetectionMode mode);

    Vector3 velocity() const;  // m/s, world
    void setVelocity(Vector3 v);
    Vector3 angularVelocity() const;  // radians per second, world
    void setAngularVelocity(Vector3 w);

    RigidbodyConstraints constraints() const { return m_constraints; }
    // Stops motion along the newly frozen axes at once.
    void setConstraints(RigidbodyConstraints c);

    // The pose is the transform's; setting it places the body there (a teleport).
    Vector3 position() const;
    void setPosition(Vector3 p);
    Quaternion rotation() const;
    void setRotation(Quaternion q);
    // A kinematic body travels there during the next step, pushing what it meets; a dynamic one is placed.
    void MovePosition(Vector3 p);
    void MoveRotation(Quaternion q);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    // A sleeping body costs nothing until something touches it or code moves or pushes it.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    void ApplyFactors();
    void ConfigChanged();

    float m_mass = 1;
    float m_drag = 0;
    float m_angularDrag = 0.05f;
    bool m_useGravity = true;
    bool m_isKinematic = false;
    CollisionDetectionMode m_detection = CollisionDetectionMode::Continuous;
    RigidbodyConstraints m_constraints = RigidbodyConstraints::None;

    // Kept by the physics system.
    PhysicsSystem* m_system = nullptr;  // while enabled in a world
    std::unique_ptr<btCollisionShape> m_empty;  // the shape of a body without colliders
    std::unique_ptr<btCompoundShape> m_compound;
    std::unique_ptr<btRigidBody> m_body;
    std::vector<Collider*> m_children;  // in compound order
    // Where Bullet's body sits relative to the transform: at the collider of a one-collider body
    // (Bullet then uses that shape itself), else at the transform.
    Vector3 m_frameOffset;
    Quaternion m_frameRotation;
    bool m_inWorld = false;
    bool m_configStale = true;
    bool m_teleport = false;
    bool m_awake = false;  // was awake when the last step began
    uint64_t m_stamp = 0;
    Vector3 m_force;          // newtons for the next step
    Vector3 m_torque;         // newton-metres for the next step
    Vector3 m_angularAccel;   // rad/s^2 for the next step
    Vector3 m_stepVelocity;   // before the last step, for the relative velocity of contacts
    Vector3 m_dampedFor{-1, -1, -1};  // drag, angular drag and step the body's Bullet damping was set for
};

}  // namespace eng
