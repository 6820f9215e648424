/*
 * Holds a Bullet rigid body for a component and turns calls from game code into either immediate
 * changes or values kept for the next physics step. Velocities, impulses and sleep act on the
 * Bullet body at once, while forces, torques and angular accelerations add up in members. Mass,
 * gravity, kinematic and detection settings are only stored and flagged stale, for the physics
 * system to pick up. Poses go through the transform, never straight to Bullet.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsSystem.h"

namespace eng {

namespace {
// A frozen axis gives 0 and a free one 1, so freezing only Y of the position yields (1, 0, 1).
btVector3 Factors(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
    return {HasAny(c, x) ? 0.0f : 1.0f, HasAny(c, y) ? 0.0f : 1.0f, HasAny(c, z) ? 0.0f : 1.0f};
}
}  // namespace

// The Bullet body exists from construction, so velocities and constraints can be set before the
// component is enabled. The empty shape is passed as a raw pointer and must outlive its use by the
// body.
Rigidbody::Rigidbody() : m_empty(std::make_unique<btEmptyShape>()) {
    btRigidBody::btRigidBodyConstructionInfo info(m_mass, nullptr, m_empty.get(), btVector3(1, 1, 1));
    m_body = std::make_unique<btRigidBody>(info);
}

Rigidbody::~Rigidbody() {
    if (m_system) m_system->Remove(*this);
}

void Rigidbody::OnEnable() {
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->Add(*this);
}

void Rigidbody::OnDisable() {
    if (m_system) m_system->Remove(*this);
}

// The stale flag stays on the body, so a change made while it has no system is not lost.
void Rigidbody::ConfigChanged() {
    m_configStale = true;
    if (m_system) m_system->StructureChanged();
}

void Rigidbody::setMass(float kg) {
    // The comparison is also false for NaN, so mass stays positive and the division in AddForce is
    // defined.
    m_mass = kg > 1e-6f ? kg : 1e-6f;
    ConfigChanged();
}

void Rigidbody::setUseGravity(bool use) {
    m_useGravity = use;
    ConfigChanged();
}

void Rigidbody::setIsKinematic(bool kinematic) {
    if (kinematic == m_isKinematic) return;
    m_isKinematic = kinematic;
    ConfigChanged();
}

void Rigidbody::setCollisionDetectionMode(CollisionDetectionMode mode) {
    m_detection = mode;
    ConfigChanged();
}

Vector3 Rigidbody::velocity() const { return bullet::FromBt(m_body->getLinearVelocity()); }

void Rigidbody::setVelocity(Vector3 v) {
    m_body->setLinearVelocity(bullet::ToBt(v) * m_body->getLinearFactor());
    m_body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const { return bullet::FromBt(m_body->getAngularVelocity()); }

void Rigidbody::setAngularVelocity(Vector3 w) {
    m_body->setAngularVelocity(bullet::ToBt(w) * m_body->getAngularFactor());
    m_body->activate(true);
}

void Rigidbody::setConstraints(RigidbodyConstraints c) {
    m_constraints = c;
    ApplyFactors();
}

// The factors must be set first, since the velocities are then masked with them.
void Rigidbody::ApplyFactors() {
    using C = RigidbodyConstraints;
    m_body->setLinearFactor(Factors(m_constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
    m_body->setAngularFactor(Factors(m_constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
    // Bullet only scales what changes the velocity; what the body already has along a frozen axis goes too.
    m_body->setLinearVelocity(m_body->getLinearVelocity() * m_body->getLinearFactor());
    m_body->setAngularVelocity(m_body->getAngularVelocity() * m_body->getAngularFactor());
}

Vector3 Rigidbody::position() const { return transform().position(); }

void Rigidbody::setPosition(Vector3 p) {
    transform().setPosition(p);
    // Sets this apart from MovePosition, which writes the same transform without the flag.
    m_teleport = true;
}

Quaternion Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::setRotation(Quaternion q) {
    transform().setRotation(q);
    m_teleport = true;
}

void Rigidbody::MovePosition(Vector3 p) { transform().setPosition(p); }

void Rigidbody::MoveRotation(Quaternion q) { transform().setRotation(q); }

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (m_isKinematic) return;
    switch (mode) {
        case ForceMode::Force: m_force += force; break;
        // Uses the mass at the time of the call; a later setMass does not rescale what has been
        // added.
        case ForceMode::Acceleration: m_force += force * m_mass; break;
        // An impulse of 10 on 2 kg becomes a velocity change of 5 m/s.
        case ForceMode::Impulse: AddForce(force / m_mass, ForceMode::VelocityChange); break;
        case ForceMode::VelocityChange:
            m_body->setLinearVelocity(m_body->getLinearVelocity() + bullet::ToBt(force) * m_body->getLinearFactor());
            break;
    }
    m_body->activate(true);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (m_isKinematic) return;
    switch (mode) {
        case ForceMode::Force: m_torque += torque; break;
        // Kept apart from m_torque because turning it into a torque takes the inertia, not just
        // the mass.
        case ForceMode::Acceleration: m_angularAccel += torque; break;
        case ForceMode::Impulse: m_body->applyTorqueImpulse(bullet::ToBt(torque)); break;
        case ForceMode::VelocityChange:
            m_body->setAngularVelocity(m_body->getAngularVelocity() + bullet::ToBt(torque) * m_body->getAngularFactor());
            break;
    }
    m_body->activate(true);
}

void Rigidbody::Sleep() {
    if (m_isKinematic) return;
    m_body->setLinearVelocity(btVector3(0, 0, 0));
    m_body->setAngularVelocity(btVector3(0, 0, 0));
    m_body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() { m_body->activate(true); }

// A body that Bullet merely wants to deactivate still counts as awake.
bool Rigidbody::IsSleeping() const { return m_body->getActivationState() == ISLAND_SLEEPING; }

}  // namespace eng
