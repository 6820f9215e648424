#pragma once
// What a component learns when its collider starts touching another.
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    Vector3 point;     // world position, halfway between the two surfaces
    Vector3 normal;    // unit, from the other collider towards this one
    float separation;  // metres; negative while the shapes overlap
};

struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Rigidbody* rigidbody = nullptr;    // the body the other collider moves with, if any
    std::vector<ContactPoint> contacts;  // at least one
    // The other's velocity minus this one's, as they were just before the step that brought them together.
    Vector3 relativeVelocity;
};

}  // namespace eng
