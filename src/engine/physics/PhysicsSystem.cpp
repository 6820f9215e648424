#include "engine/physics/PhysicsSystem.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ZoneDispatcher.h"

namespace eng {

using namespace bullet;

namespace {

// Who meets whom: scenery and zones only meet what moves; nothing static meets anything static.
constexpr int kBodies = 1 << 0;   // rigid bodies, dynamic or kinematic
constexpr int kScenery = 1 << 1;  // static colliders, and meshes that follow a body
constexpr int kZones = 1 << 6;    // triggers of the scenery
constexpr int kCarried = 1 << 7;  // triggers that move with a body
constexpr int kQueries = 1 << 8;
constexpr int kEverything = kBodies | kScenery | kZones | kCarried | kQueries;

// A pair begins when the shapes come within a centimetre of each other where the step left them, and
// lasts until Bullet drops its contact, so a body resting on a surface does not flicker in and out.
constexpr float kTouchDistance = 0.01f;

// Below these speeds (m/s, rad/s) for a while a body falls asleep.
constexpr float kSleepLinear = 0.05f;
constexpr float kSleepAngular = 0.25f;

// The collider behind a contact. Every collider's shape points back at it; a compound shape (a body
// of several colliders) names the child in the contact.
Collider* ColliderOf(const btCollisionObject* object, int childIndex) {
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
        auto* compound = static_cast<const btCompoundShape*>(shape);
        if (compound->getNumChildShapes() == 0) return nullptr;
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) childIndex = 0;
        shape = compound->getChildShape(childIndex);
    }
    return static_cast<Collider*>(shape->getUserPointer());
}

// Bullet asks for the surface response of every new contact point; the materials are averaged.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int part1, int index1) {
    // A triangle mesh is always the second object of its contacts: smooth the seams between its triangles.
    if (w1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
        btAdjustInternalEdgeContacts(cp, w1, w0, part1, index1);
    Collider* a = ColliderOf(w0->getCollisionObject(), index0);
    Collider* b = ColliderOf(w1->getCollisionObject(), index1);
    if (a && b) {
        cp.m_combinedFriction = 0.5f * (a->material().friction + b->material().friction);
        cp.m_combinedRestitution = 0.5f * (a->material().bounciness + b->material().bounciness);
        cp.m_combinedRollingFriction = 0.5f * (a->material().rollingFriction + b->material().rollingFriction);
    }
    return true;
}

// Bullet damps by (1 - d)^dt; this d gives the engine's 1 / (1 + drag * dt) per step.
float BulletDamping(float drag, float dt) { return drag > 0 ? 1.0f - std::pow(1.0f + drag * dt, -1.0f / dt) : 0.0f; }

btTransform BodyPose(const Transform& t, Vector3 offset, Quaternion rotation) { return PoseOf(t) * Pose(offset, rotation); }

}  // namespace

template <class F>
void PhysicsSystem::Notify(GameObject& go, Rigidbody* body, const char* hook, F&& call, bool stay) {
    // Collected first: a handler may destroy or disable anything, these included. The lists are
    // lent out for the call, so that a handler that raises more callbacks gets lists of its own.
    std::vector<Component*> found = std::move(m_spareFound);
    std::vector<ObjectPtr<Component>> targets = std::move(m_spareTargets);
    found.clear();
    targets.clear();
    if (!go.destroyed()) go.GetComponents(found);
    if (body && &body->gameObject() != &go && !body->gameObject().destroyed()) body->gameObject().GetComponents(found);
    if (stay) std::erase_if(found, [](const Component* c) { return !c->hearsTriggerStay(); });
    targets.assign(found.begin(), found.end());
    for (auto& t : targets) {
        Component* c = t.get();
        if (!c || c->gameObject().destroyed()) continue;
        try {
            call(*c);
        } catch (const std::exception& ex) {
            Log::Error(std::string("Exception in ") + c->typeName() + "." + hook + " on " + c->name() + ": " + ex.what());
        }
    }
    targets.clear();  // let go of the components before the lists are put back
    m_spareFound = std::move(found);
    m_spareTargets = std::move(targets);
}

// Bullet sweeps only bodies of one convex shape. A body of several colliders gets the same care here:
// when a step would carry it further than its threshold, a sphere that fits inside it is swept along
// the motion, and the body only travels as far as the sphere does before it meets something solid.
class SweptWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void integrateTransforms(btScalar dt) override {
        std::vector<std::pair<btRigidBody*, btVector3>> shortened;
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (!body->isActive() || body->isStaticOrKinematicObject() || body->getCollisionShape()->isConvex()) continue;
            btVector3 motion = body->getLinearVelocity() * dt;
            btScalar threshold = body->getCcdSquareMotionThreshold();
            if (threshold == 0 || motion.length2() <= threshold) continue;
            btScalar reach = SweepFraction(*body, motion);
            if (reach >= 1) continue;
            shortened.emplace_back(body, body->getLinearVelocity());
            body->setLinearVelocity(body->getLinearVelocity() * reach);
        }
        btDiscreteDynamicsWorld::integrateTransforms(dt);
        for (auto& [body, v] : shortened) body->setLinearVelocity(v);
    }

private:
    struct Nearest : ClosestConvexResultCallback {
        Nearest(const btCollisionObject* self, const btVector3& from, const btVector3& to)
            : ClosestConvexResultCallback(from, to), me(self), motion(to - from) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return other != me && other->hasContactResponse() && me->checkCollideWith(other) &&
                   other->checkCollideWith(me) && ClosestConvexResultCallback::needsCollision(proxy);
        }
        btScalar addSingleResult(LocalConvexResult& hit, bool normalInWorldSpace) override {
            btVector3 n = normalInWorldSpace ? hit.m_hitNormalLocal
                                             : hit.m_hitCollisionObject->getWorldTransform().getBasis() * hit.m_hitNormalLocal;
            if (n.dot(motion) >= 0) return 1;  // moving away from that surface
            return ClosestConvexResultCallback::addSingleResult(hit, normalInWorldSpace);
        }
        const btCollisionObject* me;
        btVector3 motion;
    };

    btScalar SweepFraction(btRigidBody& body, const btVector3& motion) {
        btVector3 lo, hi;
        body.getCollisionShape()->getAabb(body.getWorldTransform(), lo, hi);
        btVector3 from = (lo + hi) * 0.5f, to = from + motion;
        btSphereShape probe(body.getCcdSweptSphereRadius());
        Nearest nearest(&body, from, to);
        nearest.m_collisionFilterGroup = body.getBroadphaseHandle()->m_collisionFilterGroup;
        nearest.m_collisionFilterMask = body.getBroadphaseHandle()->m_collisionFilterMask;
        btQuaternion none = btQuaternion::getIdentity();
        convexSweepTest(&probe, btTransform(none, from), btTransform(none, to), nearest, 0);
        return nearest.hasHit() ? nearest.m_closestHitFraction : 1;
    }
};

namespace {
// Bullet's default pools hold 4096 contact manifolds and algorithms (3.6 MB); a scene here has tens
// of bodies, and a pool that runs out hands out heap memory instead.
btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}
}  // namespace

struct PhysicsSystem::World {
    World() {
        gContactAddedCallback = CombineMaterials;
        // Scenery and resting bodies keep their boxes, so the broadphase moves them to its tree of
        // things that stand still and leaves them there. Whatever moves them refreshes their box.
        world.setForceUpdateAllAabbs(false);
    }
    btDefaultCollisionConfiguration configuration{SmallPools()};
    ZoneDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SweptWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

PhysicsSystem::PhysicsSystem() : m_world(std::make_unique<World>()) {}

PhysicsSystem::~PhysicsSystem() {
    for (Collider* c : std::vector<Collider*>(m_colliders)) Remove(*c);
    for (Rigidbody* b : std::vector<Rigidbody*>(m_bodies)) Remove(*b);
}

PhysicsSystem* PhysicsSystem::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<PhysicsSystem>() : nullptr;
}

// ---------------------------------------------------------------- membership

void PhysicsSystem::Add(Collider& c) {
    if (c.m_system) return;
    c.m_system = this;
    c.m_stamp = 0;
    m_colliders.push_back(&c);
    m_structureStale = true;
}

void PhysicsSystem::Remove(Collider& c) {
    if (c.m_system != this) return;
    RemoveStandalone(c);
    DetachFromBody(c);
    std::erase(m_colliders, &c);
    c.m_system = nullptr;
    m_structureStale = true;
}

void PhysicsSystem::Add(Rigidbody& b) {
    if (b.m_system) return;
    b.m_system = this;
    b.m_configStale = true;
    m_bodies.push_back(&b);
    m_structureStale = true;
}

void PhysicsSystem::Remove(Rigidbody& b) {
    if (b.m_system != this) return;
    if (b.m_inWorld) m_world->world.removeRigidBody(b.m_body.get());
    b.m_inWorld = false;
    b.m_body->setCollisionShape(b.m_empty.get());
    b.m_compound.reset();
    b.m_children.clear();
    // Its colliders become scenery until another body claims them.
    for (Collider* c : m_colliders)
        if (c->m_owner == &b) {
            RemoveStandalone(*c);
            c->m_owner = nullptr;
            c->m_childIndex = -1;
        }
    std::erase(m_bodies, &b);
    b.m_system = nullptr;
    m_structureStale = true;
}

void PhysicsSystem::DetachFromBody(Collider& c) {
    Rigidbody* b = c.m_owner;
    if (!b || c.m_childIndex < 0) return;
    std::vector<Collider*> rest = b->m_children;
    std::erase(rest, &c);
    RebuildBody(*b, std::move(rest));  // at once: the compound must not keep the collider's shape
}

void PhysicsSystem::RemoveStandalone(Collider& c) {
    if (!c.m_object) return;
    m_world->world.removeCollisionObject(c.m_object.get());
    c.m_object.reset();
    c.m_owner = nullptr;
}

// ---------------------------------------------------------------- structure

void PhysicsSystem::Resolve() {
    m_structureStale = false;
    m_reshaped = true;
    std::vector<std::unique_ptr<btCollisionShape>> retired;  // freed once no compound holds them
    std::map<Rigidbody*, std::vector<Collider*>> parts;
    for (Collider* c : m_colliders) {
        Rigidbody* body = c->attachedRigidbody();
        if (body && body->m_system != this) body = nullptr;
        bool part = body && !c->isTrigger() && !c->concave();
        Vector3 scale = Abs(c->transform().lossyScale());
        bool reshape = c->m_shapeStale || !c->m_shape || !(scale == c->m_shapeScale);
        bool placed = part ? c->m_owner == body && c->m_childIndex >= 0 : c->m_object && c->m_owner == body;
        if (reshape || !placed) {
            RemoveStandalone(*c);
            if (c->m_owner && c->m_childIndex >= 0) c->m_owner->m_configStale = true;
            c->m_owner = nullptr;
            c->m_childIndex = -1;
            if (reshape) {
                retired.push_back(std::move(c->m_shape));
                c->m_shape = c->CreateShape(scale);
                c->m_shape->setUserPointer(c);
                c->m_shapeScale = scale;
                c->m_shapeStale = false;
            }
            if (!part) MakeStandalone(*c, body);
        }
        if (part) parts[body].push_back(c);
    }
    for (Rigidbody* b : m_bodies) {
        std::vector<Collider*>& want = parts[b];
        if (b->m_configStale || want != b->m_children) RebuildBody(*b, std::move(want));
    }
}

void PhysicsSystem::RebuildBody(Rigidbody& b, std::vector<Collider*> children) {
    btRigidBody& rb = *b.m_body;
    btDiscreteDynamicsWorld& world = m_world->world;
    if (b.m_inWorld) world.removeRigidBody(&rb);
    b.m_inWorld = false;
    for (Collider* old : b.m_children)
        if (old->m_owner == &b) {
            old->m_owner = nullptr;
            old->m_childIndex = -1;
        }

    // One collider: Bullet uses its shape itself, placed where the collider is (a lone child of a
    // compound shape creeps as it rests). Several: a compound shape in the transform's frame.
    btTransform toBody = PoseOf(b.transform()).inverse();
    std::unique_ptr<btCompoundShape> compound;
    btTransform frame = btTransform::getIdentity();
    if (children.size() == 1) frame = toBody * ColliderPose(children[0]->transform(), children[0]->center());
    if (children.size() > 1) compound = std::make_unique<btCompoundShape>(true, static_cast<int>(children.size()));
    for (size_t i = 0; i < children.size(); ++i) {
        Collider* c = children[i];
        if (compound) compound->addChildShape(toBody * ColliderPose(c->transform(), c->center()), c->m_shape.get());
        c->m_owner = &b;
        c->m_childIndex = static_cast<int>(i);
        c->m_stamp = c->transform().changeStamp();
    }
    btCollisionShape* shape = compound ? compound.get() : children.empty() ? b.m_empty.get() : children[0]->m_shape.get();
    rb.setCollisionShape(shape);
    b.m_compound = std::move(compound);
    b.m_children = std::move(children);
    b.m_frameOffset = FromBt(frame.getOrigin());
    b.m_frameRotation = FromBt(frame.getRotation());
    btTransform pose = BodyPose(b.transform(), b.m_frameOffset, b.m_frameRotation);
    rb.setWorldTransform(pose);
    rb.setInterpolationWorldTransform(pose);
    b.m_stamp = b.transform().changeStamp();
    b.m_teleport = false;

    int flags = rb.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (b.m_isKinematic) {
        rb.setMassProps(0, btVector3(0, 0, 0));
        flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        btVector3 inertia = btVector3(1, 1, 1) * (0.1f * b.m_mass);  // a body without colliders turns like a small ball
        if (!b.m_children.empty()) shape->calculateLocalInertia(b.m_mass, inertia);
        rb.setMassProps(b.m_mass, inertia);
        flags &= ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    rb.setCollisionFlags(flags);
    rb.updateInertiaTensor();
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setSleepingThresholds(kSleepLinear, kSleepAngular);

    float ccdRadius = 0;
    if (!b.m_isKinematic && b.m_detection == CollisionDetectionMode::Continuous && !b.m_children.empty()) {
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 size = hi - lo;
        ccdRadius = 0.5f * std::min({size.x(), size.y(), size.z()});  // what fits inside the body
    }
    // Sweep whenever a step moves the body more than half its inner radius.
    rb.setCcdMotionThreshold(0.5f * ccdRadius);
    rb.setCcdSweptSphereRadius(0.9f * ccdRadius);
    b.ApplyFactors();

    world.addRigidBody(&rb, kBodies, kEverything);
    if (b.m_isKinematic) rb.forceActivationState(DISABLE_DEACTIVATION);
    else if (rb.getActivationState() == DISABLE_DEACTIVATION) rb.forceActivationState(ACTIVE_TAG);
    ApplyGravity(b);
    b.m_inWorld = true;
    b.m_configStale = false;
}

void PhysicsSystem::MakeStandalone(Collider& c, Rigidbody* follows) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(c.m_shape.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    object->setWorldTransform(ColliderPose(c.transform(), c.center()));
    if (follows) object->setIgnoreCollisionCheck(follows->m_body.get(), true);
    int group = c.isTrigger() ? (follows ? kCarried : kZones) : kScenery;
    int mask = group == kCarried ? kEverything : kBodies | kCarried | kQueries;
    m_world->world.addCollisionObject(object.get(), group, mask);
    // Scenery sleeps, so that Bullet leaves it alone with sleeping bodies; what follows a body stays awake.
    if (!follows) object->forceActivationState(ISLAND_SLEEPING);
    c.m_object = std::move(object);
    c.m_owner = follows;
    c.m_stamp = c.transform().changeStamp();
}

// ---------------------------------------------------------------- poses

bool PhysicsSystem::PushPoses() {
    btDiscreteDynamicsWorld& world = m_world->world;
    bool settled = true;
    for (Collider* c : m_colliders) {
        uint64_t stamp = c->transform().changeStamp();
        if (stamp == c->m_stamp) continue;
        c->m_stamp = stamp;
        // Moved under another body, or rescaled: that is a change of structure.
        Rigidbody* body = c->attachedRigidbody();
        if (body && body->m_system != this) body = nullptr;
        if (body != c->m_owner || !(Abs(c->transform().lossyScale()) == c->m_shapeScale)) {
            settled = false;
            continue;
        }
        btTransform pose = ColliderPose(c->transform(), c->center());
        if (c->m_object) {
            c->m_object->setWorldTransform(pose);
            world.updateSingleAabb(c->m_object.get());
            if (!c->m_owner) m_sceneryMoved = true;  // what follows a body stays awake
        } else if (c->m_childIndex >= 0) {
            // Moved within its body.
            Rigidbody& owner = *c->m_owner;
            btTransform local = PoseOf(owner.transform()).inverse() * pose;
            if (owner.m_compound) {
                if (SamePose(local, owner.m_compound->getChildTransform(c->m_childIndex))) continue;
                owner.m_compound->updateChildTransform(c->m_childIndex, local, true);
                if (owner.m_inWorld) world.updateSingleAabb(owner.m_body.get());
            } else if (!SamePose(local, Pose(owner.m_frameOffset, owner.m_frameRotation))) {
                owner.m_frameOffset = FromBt(local.getOrigin());
                owner.m_frameRotation = FromBt(local.getRotation());
                owner.m_stamp = 0;  // placed again below
            }
        }
    }
    for (Rigidbody* b : m_bodies) {
        uint64_t stamp = b->transform().changeStamp();
        if (stamp == b->m_stamp || !b->m_inWorld) continue;
        b->m_stamp = stamp;
        btRigidBody& rb = *b->m_body;
        btTransform pose = BodyPose(b->transform(), b->m_frameOffset, b->m_frameRotation);
        rb.setWorldTransform(pose);
        // A kinematic body keeps where it was, so Bullet gives it the velocity of the move.
        if (!b->m_isKinematic || b->m_teleport) rb.setInterpolationWorldTransform(pose);
        b->m_teleport = false;
        if (!b->m_isKinematic) rb.activate(true);
        world.updateSingleAabb(&rb);
    }
    return settled;
}

void PhysicsSystem::Sync() {
    for (int pass = 0; pass < 3; ++pass) {
        if (m_structureStale) Resolve();
        if (PushPoses()) return;
        m_structureStale = true;
    }
}

void PhysicsSystem::ApplyForces(float dt) {
    for (Rigidbody* b : m_bodies) {
        btRigidBody& rb = *b->m_body;
        if (!b->m_isKinematic && b->m_inWorld) {
            const Vector3 dampedFor{b->m_drag, b->m_angularDrag, dt};
            const Vector3& was = b->m_dampedFor;
            if (dampedFor.x != was.x || dampedFor.y != was.y || dampedFor.z != was.z) {
                rb.setDamping(BulletDamping(b->m_drag, dt), BulletDamping(b->m_angularDrag, dt));
                b->m_dampedFor = dampedFor;
            }
            if (b->m_force.sqrMagnitude() > 0) rb.applyCentralForce(ToBt(b->m_force));
            if (b->m_torque.sqrMagnitude() > 0) rb.applyTorque(ToBt(b->m_torque));
            if (b->m_angularAccel.sqrMagnitude() > 0)
                rb.setAngularVelocity(rb.getAngularVelocity() + ToBt(b->m_angularAccel * dt) * rb.getAngularFactor());
        }
        b->m_force = b->m_torque = b->m_angularAccel = Vector3{};
        b->m_stepVelocity = FromBt(rb.getLinearVelocity());
        b->m_awake = rb.isActive();
    }
}

void PhysicsSystem::PullPoses() {
    for (Rigidbody* b : m_bodies) {
        if (!b->m_inWorld || b->m_isKinematic || !b->m_awake) continue;
        btTransform pose = b->m_body->getWorldTransform() * Pose(b->m_frameOffset, b->m_frameRotation).inverse();
        b->transform().setPosition(FromBt(pose.getOrigin()));
        b->transform().setRotation(FromBt(pose.getRotation()));
        b->m_stamp = b->transform().changeStamp();
        for (Collider* c : b->m_children) c->m_stamp = c->transform().changeStamp();
    }
}

void PhysicsSystem::ApplyGravity(Rigidbody& b) {
    bool pulled = b.m_useGravity && !b.m_isKinematic;
    b.m_body->setGravity(pulled ? ToBt(m_gravity) : btVector3(0, 0, 0));
}

void PhysicsSystem::setGravity(Vector3 g) {
    m_gravity = g;
    for (Rigidbody* b : m_bodies) {
        ApplyGravity(*b);
        b->m_body->activate(true);
    }
}

// ---------------------------------------------------------------- stepping and contacts

void PhysicsSystem::FixedStep(float dt) {
    m_sceneryMoved = false;
    Sync();
    ApplyForces(dt);
    const bool sleptBefore = !AnyAwake(true);
    m_world->world.stepSimulation(dt, 0, dt);  // exactly one step of dt
    m_world->dispatcher.SettleZones();
    PullPoses();
    m_still = sleptBefore && !AnyAwake(false) && !m_sceneryMoved && !m_reshaped && !m_clearedTriggers;
    m_reshaped = false;
    GatherPairs();
    Dispatch();
}

bool PhysicsSystem::AnyAwake(bool whenTheStepBegan) const {
    return std::any_of(m_bodies.begin(), m_bodies.end(), [&](const Rigidbody* b) {
        return b->m_inWorld && (whenTheStepBegan ? b->m_awake : b->m_body->isActive());
    });
}

namespace {
template <class Pairs>
auto FindPair(Pairs& pairs, uint64_t k0, uint64_t k1) {
    auto it = std::lower_bound(pairs.begin(), pairs.end(), std::make_pair(k0, k1),
                               [](const auto& p, const std::pair<uint64_t, uint64_t>& k) {
                                   return std::make_pair(p.key0, p.key1) < k;
                               });
    return it != pairs.end() && it->key0 == k0 && it->key1 == k1 ? &*it : nullptr;
}
}  // namespace

void PhysicsSystem::GatherPairs() {
    if (m_still) {
        m_pairs = m_lastPairs;
        m_contacts = m_lastContacts;
        return;
    }
    m_clearedTriggers = false;
    m_found.clear();
    btDispatcher& dispatcher = m_world->dispatcher;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        // Contacts were found where the step began; judge them where it ended. (A fast body that
        // the step stopped at a surface has only a predicted contact, from before it got there.)
        // Two resting objects have not moved since their points were last judged, unless code moved
        // scenery this step.
        if (m_sceneryMoved || m->getBody0()->isActive() || m->getBody1()->isActive())
            m->refreshContactPoints(m->getBody0()->getWorldTransform(), m->getBody1()->getWorldTransform());
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            Collider* c0 = ColliderOf(m->getBody0(), p.m_index0);
            Collider* c1 = ColliderOf(m->getBody1(), p.m_index1);
            if (!c0 || !c1 || c0 == c1 || (c0->m_owner && c0->m_owner == c1->m_owner)) continue;
            bool zeroFirst = c0->instanceId() < c1->instanceId();
            Collider* a = zeroFirst ? c0 : c1;
            Collider* b = zeroFirst ? c1 : c0;
            Vector3 mid = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            Vector3 towardsZero = FromBt(p.m_normalWorldOnB);  // Bullet's normal points from body 1 to body 0
            m_found.push_back({a->instanceId(), b->instanceId(), static_cast<uint32_t>(m_found.size()), a, b,
                               {mid, zeroFirst ? towardsZero : -towardsZero, p.getDistance()}});
        }
        // Nothing pushes at a trigger's contacts, and kept ones go stale as a body passes through:
        // let the next step find its overlaps afresh. Two sleeping objects are not looked at again,
        // so what they had stands until one of them wakes.
        bool trigger = !m->getBody0()->hasContactResponse() || !m->getBody1()->hasContactResponse();
        if (trigger && (m->getBody0()->isActive() || m->getBody1()->isActive())) {
            m->clearManifold();
            m_clearedTriggers = true;
        }
    }
    // Grouped by pair, each pair's points in the order Bullet gave them.
    std::sort(m_found.begin(), m_found.end(), [](const Found& x, const Found& y) {
        return std::tie(x.key0, x.key1, x.order) < std::tie(y.key0, y.key1, y.order);
    });
    m_pairs.clear();
    m_contacts.clear();
    for (size_t i = 0; i < m_found.size();) {
        const Found& f = m_found[i];
        Pair pair{f.key0, f.key1, f.a, f.b, f.a->isTrigger() || f.b->isTrigger(), std::numeric_limits<float>::max(),
                  static_cast<uint32_t>(m_contacts.size()), 0};
        for (; i < m_found.size() && m_found[i].key0 == f.key0 && m_found[i].key1 == f.key1; ++i) {
            m_contacts.push_back(m_found[i].contact);
            pair.depth = std::min(pair.depth, m_found[i].contact.separation);
            ++pair.count;
        }
        if (pair.depth <= kTouchDistance || FindPair(m_lastPairs, pair.key0, pair.key1)) m_pairs.push_back(std::move(pair));
    }
}

void PhysicsSystem::Dispatch() {
    auto velocityOf = [](Collider& c) { return c.m_owner ? c.m_owner->m_stepVelocity : Vector3{}; };
    auto collisionFor = [&](const Pair& p, Collider& self, Collider& other, bool selfIsA) {
        Collision col;
        col.collider = &other;
        col.gameObject = &other.gameObject();
        col.rigidbody = other.m_owner;
        col.contacts.assign(m_contacts.begin() + p.first, m_contacts.begin() + p.first + p.count);
        if (!selfIsA)
            for (ContactPoint& cp : col.contacts) cp.normal = -cp.normal;
        col.relativeVelocity = velocityOf(other) - velocityOf(self);
        return col;
    };
    for (const Pair& p : m_pairs) {
        bool began = !m_still && !FindPair(m_lastPairs, p.key0, p.key1);
        if (!p.trigger && !began) continue;
        for (int side = 0; side < 2; ++side) {
            Collider* self = (side == 0 ? p.a : p.b).get();
            Collider* other = (side == 0 ? p.b : p.a).get();
            if (!self || !other) break;
            if (!p.trigger) {
                Collision col = collisionFor(p, *self, *other, side == 0);
                Notify(self->gameObject(), self->m_owner, "OnCollisionEnter", [&](Component& c) { c.OnCollisionEnter(col); });
                continue;
            }
            ObjectPtr<Collider> keep = other;
            if (began)
                Notify(self->gameObject(), self->m_owner, "OnTriggerEnter", [&](Component& c) {
                    if (Collider* o = keep.get()) c.OnTriggerEnter(*o);
                });
            Notify(
                self->gameObject(), self->m_owner, "OnTriggerStay",
                [&](Component& c) {
                    if (Collider* o = keep.get()) c.OnTriggerStay(*o);
                },
                true);
        }
    }
    for (const Pair& p : m_lastPairs) {
        if (m_still) break;  // the same pairs as before
        if (!p.trigger || FindPair(m_pairs, p.key0, p.key1)) continue;
        for (int side = 0; side < 2; ++side) {
            Collider* self = (side == 0 ? p.a : p.b).get();
            ObjectPtr<Collider> keep = side == 0 ? p.b : p.a;
            if (!self || !keep) break;
            Notify(self->gameObject(), self->m_owner, "OnTriggerExit", [&](Component& c) {
                if (Collider* o = keep.get()) c.OnTriggerExit(*o);
            });
        }
    }
    std::swap(m_pairs, m_lastPairs);
    std::swap(m_contacts, m_lastContacts);
    m_pairs.clear();
}

void PhysicsSystem::SceneUnloaded() {
    // What survives the load moves into a fresh world, so a scene never inherits Bullet's caches.
    for (Rigidbody* b : m_bodies) {
        if (b->m_inWorld) m_world->world.removeRigidBody(b->m_body.get());
        b->m_inWorld = false;
        b->m_configStale = true;
    }
    for (Collider* c : m_colliders) {
        RemoveStandalone(*c);
        c->m_owner = nullptr;
        c->m_childIndex = -1;
    }
    for (Rigidbody* b : m_bodies) b->m_children.clear();
    m_world = std::make_unique<World>();
    m_pairs.clear();
    m_lastPairs.clear();
    m_structureStale = true;
}

// ---------------------------------------------------------------- queries

std::vector<Collider*> PhysicsSystem::OverlapSphere(Vector3 center, float radius) {
    Sync();
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(Pose(center, Quaternion::identity()));

    struct Gather : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* probe;
        std::vector<Collider*> found;
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            if (cp.getDistance() > 0) return 0;
            bool probeFirst = w0->getCollisionObject() == probe;
            Collider* c = probeFirst ? ColliderOf(w1->getCollisionObject(), index1) : ColliderOf(w0->getCollisionObject(), index0);
            if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
            return 0;
        }
    } gather;
    gather.probe = &probe;
    gather.m_collisionFilterGroup = kQueries;
    gather.m_collisionFilterMask = kEverything;
    m_world->world.contactTest(&probe, gather);
    return gather.found;
}

bool PhysicsSystem::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit) {
    Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0 || !(maxDistance > 0)) return false;
    Sync();
    float reach = std::isfinite(maxDistance) ? maxDistance : 1e6f;
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);

    struct Closest : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        int child = -1;
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            // Each call is nearer than the last; for a compound shape the triangle index is its child.
            child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
        }
    } closest(from, to);
    closest.m_collisionFilterGroup = kQueries;
    closest.m_collisionFilterMask = kEverything;
    m_world->world.rayTest(from, to, closest);
    if (!closest.hasHit()) return false;
    Collider* c = ColliderOf(closest.m_collisionObject, closest.child);
    if (!c) return false;
    hit.point = FromBt(closest.m_hitPointWorld);
    hit.normal = FromBt(closest.m_hitNormalWorld).normalized();
    hit.distance = closest.m_closestHitFraction * reach;
    hit.collider = c;
    hit.rigidbody = c->m_owner;
    return true;
}

}  // namespace eng
