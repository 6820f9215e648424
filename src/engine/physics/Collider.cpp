/*
 * Keeps a collider registered with the current physics system while it is enabled, and flags its
 * changes there: a new shape asks for a structure pass, a new centre only for a pose push.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

Collider::Collider() = default;

Collider::~Collider() {
    if (m_system) m_system->Remove(*this);
}

void Collider::OnEnable() {
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->Add(*this);
}

void Collider::OnDisable() {
    if (m_system) m_system->Remove(*this);
}

void Collider::setIsTrigger(bool trigger) {
    if (trigger == m_isTrigger) return;
    m_isTrigger = trigger;
    ShapeChanged();
}

void Collider::setCenter(Vector3 center) {
    m_center = center;
    m_stamp = 0;  // the pose is pushed again
}

void Collider::ShapeChanged() {
    m_shapeStale = true;
    // Without a system the stale flag is enough, as Resolve checks it once the collider is added.
    if (m_system) m_system->StructureChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    // The walk starts at the collider's own object and skips disabled bodies, so an enabled one
    // further up can claim it.
    for (const Transform* t = &transform(); t; t = t->parent())
        for (Rigidbody* b : t->gameObject().GetComponents<Rigidbody>())
            if (b->isActiveAndEnabled()) return b;
    return nullptr;
}

Bounds Collider::bounds() const {
    Vector3 scale = bullet::Abs(transform().lossyScale());
    std::unique_ptr<btCollisionShape> temporary;
    const btCollisionShape* shape = m_shape.get();
    // A throwaway shape answers for changes not yet synced; m_shape stays as it is, since Bullet
    // objects may still point at it.
    if (!shape || m_shapeStale || !(scale == m_shapeScale)) {
        temporary = CreateShape(scale);
        shape = temporary.get();
    }
    btVector3 lo, hi;
    shape->getAabb(bullet::ColliderPose(transform(), m_center), lo, hi);
    return Bounds::FromMinMax(bullet::FromBt(lo), bullet::FromBt(hi));
}

}  // namespace eng
