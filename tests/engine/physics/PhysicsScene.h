#pragma once
// Small physics scenes of the kind a match is made of: the ground, a slanted board with a hole, bags,
// trigger volumes. Shared by the physics tests and the physics benchmark.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"

namespace physics_scene {

using eng::GameObject;
using eng::Vector3;

struct BoardSize {
    float width = 1.2f, length = 2.4f;  // along x and z, from the near edge at z = 0
    float holeZ = 1.8f, hole = 0.3f;    // centre of the square hole and its side
};

// A flat plate in the xz plane facing up, as a 3 x 3 grid of quads without the middle one (the hole).
inline void BoardMesh(const BoardSize& s, std::vector<Vector3>& vertices, std::vector<int>& indices) {
    const float xs[4] = {-s.width / 2, -s.hole / 2, s.hole / 2, s.width / 2};
    const float zs[4] = {0, s.holeZ - s.hole / 2, s.holeZ + s.hole / 2, s.length};
    for (float z : zs)
        for (float x : xs) vertices.push_back({x, 0, z});
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1) continue;
            int v = row * 4 + col;
            indices.insert(indices.end(), {v, v + 4, v + 1, v + 1, v + 4, v + 5});
        }
}

// The board, its far end raised by slantDegrees, its surface tagged "Plate".
inline GameObject* Board(float slantDegrees, const BoardSize& size = {}) {
    GameObject* board = GameObject::Create("Board");
    board->setTag("Plate");
    board->transform().setRotation(eng::Quaternion::Euler(-slantDegrees, 0, 0));
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    BoardMesh(size, vertices, indices);
    board->AddComponent<eng::MeshCollider>(std::move(vertices), std::move(indices));
    return board;
}

inline GameObject* Ground() {
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->AddComponent<eng::BoxCollider>(Vector3{40, 1, 40});
    return ground;
}

// A bean bag: a small capsule lying along z, tagged "Cornbag". Its filling keeps it from rolling
// down the board when it lies across the slope.
inline GameObject* Bag(Vector3 position, const char* name = "Bag") {
    GameObject* bag = GameObject::Create(name);
    bag->setTag("Cornbag");
    bag->transform().setPosition(position);
    auto* rb = bag->AddComponent<eng::Rigidbody>();
    rb->setMass(0.4f);
    auto* capsule = bag->AddComponent<eng::CapsuleCollider>(0.08f, 0.3f, eng::CapsuleCollider::Z);
    capsule->setMaterial({0.8f, 0.0f, 0.05f});
    return bag;
}

inline GameObject* Zone(Vector3 center, Vector3 size, const char* name = "Zone") {
    GameObject* zone = GameObject::Create(name);
    zone->transform().setPosition(center);
    zone->AddComponent<eng::BoxCollider>(size)->setIsTrigger(true);
    return zone;
}

}  // namespace physics_scene
