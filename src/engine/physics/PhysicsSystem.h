#pragma once
// The scene's physics world on Bullet. Add one to the engine (engine.AddSystem<PhysicsSystem>()).
//
// Every fixed step: pending structure changes are applied, transforms moved by code and kinematic
// bodies are pushed into the world, the forces of the step are applied, Bullet runs exactly one step
// of the fixed time step, dynamic bodies write their pose back, and then contact and trigger
// callbacks are raised, never from inside Bullet. A new scene gets a fresh world.
//
// Callbacks go to every component of the two colliders' objects, and of the bodies' objects when a
// collider sits on a child, enabled or not (a disabled component may want to wake up on a contact).
// A collision begins once per pair of colliders that come within a centimetre of each other; a
// trigger's stay is raised in every step of the overlap, its enter before the first stay and its
// exit in the first step without the overlap. Handlers may destroy or disable anything.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collision.h"

namespace eng {

class Collider;
class Rigidbody;
struct RaycastHit;

class PhysicsSystem : public EngineSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    // The system of the running engine, or nullptr.
    static PhysicsSystem* Current();

    void FixedStep(float dt) override;
    void SceneUnloaded() override;

    Vector3 gravity() const { return m_gravity; }
    void setGravity(Vector3 g);

    std::vector<Collider*> OverlapSphere(Vector3 center, float radius);
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit);

    // Called by the components.
    void Add(Collider& c);
    void Remove(Collider& c);
    void Add(Rigidbody& b);
    void Remove(Rigidbody& b);
    void StructureChanged() { m_structureStale = true; }

private:
    struct World;
    struct Pair {
        uint64_t key0, key1;  // instance ids, key0 < key1
        ObjectPtr<Collider> a, b;
        bool trigger;
        float depth;  // deepest separation (negative: overlap)
        uint32_t first, count;  // its contacts in the step's list, as seen from a
    };
    // A contact point of a step, before the points are grouped by pair.
    struct Found {
        uint64_t key0, key1;
        uint32_t order;  // in Bullet's list of points
        Collider *a, *b;
        ContactPoint contact;
    };

    // Brings the world up to date with the scene: structure, then poses.
    void Sync();
    void Resolve();
    bool PushPoses();  // false when the structure has to be resolved again
    void RebuildBody(Rigidbody& b, std::vector<Collider*> children);
    void MakeStandalone(Collider& c, Rigidbody* follows);
    void RemoveStandalone(Collider& c);
    void DetachFromBody(Collider& c);
    void ApplyForces(float dt);
    void PullPoses();
    bool AnyAwake(bool whenTheStepBegan) const;
    void GatherPairs();
    void Dispatch();
    void ApplyGravity(Rigidbody& b);
    // Raises a callback on every component of an object, and of its body's object.
    template <class F>
    void Notify(GameObject& go, Rigidbody* body, const char* hook, F&& call, bool stay = false);

    std::unique_ptr<World> m_world;
    std::vector<Collider*> m_colliders;  // in the order they were enabled
    std::vector<Rigidbody*> m_bodies;
    bool m_structureStale = false;
    bool m_sceneryMoved = false;  // code moved a static collider this step
    bool m_reshaped = false;      // the world's objects changed since the last step
    bool m_clearedTriggers = false;  // the last step emptied trigger contacts, to be found again
    // Every body slept through this step and nothing else touched the world, so Bullet left every
    // contact as the step before saw it: this step's pairs are the last step's.
    bool m_still = false;
    Vector3 m_gravity{0, -9.81f, 0};
    // This step's and the step before's, sorted by key; the lists are kept to be filled again.
    std::vector<Pair> m_pairs, m_lastPairs;
    std::vector<ContactPoint> m_contacts, m_lastContacts;
    std::vector<Found> m_found;
    std::vector<Component*> m_spareFound;  // lists for Notify to fill again
    std::vector<ObjectPtr<Component>> m_spareTargets;
};

}  // namespace eng
