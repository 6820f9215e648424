#pragma once
// A headless engine with a physics world, and a component that records what physics tells it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PhysicsScene.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"

namespace physics_test {

class Contacts : public eng::Component {
public:
    ENG_COMPONENT(Contacts)
    std::vector<eng::Collision> collisions;
    std::vector<std::string> triggers;  // "enter Zone", "stay Zone", "exit Zone"
    std::function<void(const eng::Collision&)> onCollision;

    void OnCollisionEnter(const eng::Collision& c) override {
        collisions.push_back(c);
        if (onCollision) onCollision(c);
    }
    void OnTriggerEnter(eng::Collider& other) override { triggers.push_back("enter " + other.name()); }
    void OnTriggerStay(eng::Collider& other) override { triggers.push_back("stay " + other.name()); }
    void OnTriggerExit(eng::Collider& other) override { triggers.push_back("exit " + other.name()); }

    int CollisionsWith(const std::string& name) const {
        int n = 0;
        for (auto& c : collisions) n += c.gameObject->name() == name;
        return n;
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() { engine.AddSystem<eng::PhysicsSystem>(); }

    // Runs frames (one physics step each) until done() or the time is up; the seconds it took, or -1.
    float RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            engine.RunFrame();
            if (done()) return static_cast<float>(i + 1) / 60.0f;
        }
        return -1;
    }

    eng::Engine engine;
};

}  // namespace physics_test
