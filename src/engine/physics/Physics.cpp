/*
 * Forwards each call to the current engine's physics system, and gives a harmless default when
 * there is none: earth gravity, no overlaps, no hit.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsSystem.h"

namespace eng {

namespace {
constexpr Vector3 kEarth{0, -9.81f, 0};
}

Vector3 Physics::gravity() {
    PhysicsSystem* s = PhysicsSystem::Current();
    return s ? s->gravity() : kEarth;
}

void Physics::setGravity(Vector3 g) {
    // Without a system the value is dropped, not kept for a later one.
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->setGravity(g);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius) {
    PhysicsSystem* s = PhysicsSystem::Current();
    return s ? s->OverlapSphere(center, radius) : std::vector<Collider*>{};
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit) {
    PhysicsSystem* s = PhysicsSystem::Current();
    return s && s->Raycast(origin, direction, maxDistance, hit);
}

}  // namespace eng
