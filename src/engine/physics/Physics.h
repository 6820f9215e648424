#pragma once
// Queries and settings of the running scene's physics world.
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Collider;
class Rigidbody;

struct RaycastHit {
    Vector3 point;     // world
    Vector3 normal;    // of the surface hit
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
};

class Physics {
public:
    // m/s^2; (0, -9.81, 0) unless changed.
    static Vector3 gravity();
    static void setGravity(Vector3 g);

    // Every collider, triggers included, that overlaps the sphere.
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius);
    // The nearest collider, triggers included, hit by the ray within maxDistance.
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit);
};

}  // namespace eng
