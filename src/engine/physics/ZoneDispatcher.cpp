#include "engine/physics/ZoneDispatcher.h"

#include <cmath>

namespace eng {

namespace {

// How far inside the box's core the capsule's core must lie, metres.
constexpr btScalar kWellInside = 0.01f;

// A trigger of the scenery (one that follows a body stays awake).
bool IsZone(const btCollisionObject& o) {
    return !o.hasContactResponse() && o.isStaticObject() && o.getActivationState() == ISLAND_SLEEPING &&
           o.getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
}

bool IsMovingCapsule(const btCollisionObject& o) {
    return o.hasContactResponse() && !o.isStaticOrKinematicObject() && o.getInternalType() == btCollisionObject::CO_RIGID_BODY &&
           o.getCollisionShape()->getShapeType() == CAPSULE_SHAPE_PROXYTYPE;
}

}  // namespace

ZoneDispatcher::ZoneDispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {
    setNearCallback(Near);
}

void ZoneDispatcher::Near(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto& self = static_cast<ZoneDispatcher&>(dispatcher);
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const int zone = IsZone(*a) && IsMovingCapsule(*b) ? 0 : IsZone(*b) && IsMovingCapsule(*a) ? 1 : -1;
    // A pair's first search makes its manifold, whose place in Bullet's list orders the solver's work, so
    // it is never put off; nor is one that holds points from before, which a search merges with its own.
    if (zone >= 0 && pair.m_algorithm && self.needsCollision(a, b)) {
        self.m_manifolds.resizeNoInitialize(0);
        pair.m_algorithm->getAllContactManifolds(self.m_manifolds);
        if (self.m_manifolds.size() == 1 && self.m_manifolds[0]->getNumContacts() == 0) {
            self.m_waiting.push_back({pair.m_algorithm, self.m_manifolds[0], {a, b}, {a->getWorldTransform(), b->getWorldTransform()}, zone});
            return;
        }
    }
    defaultNearCallback(pair, dispatcher, info);
}

void ZoneDispatcher::SettleZones(const btDispatcherInfo& info) {
    for (const Waiting& w : m_waiting) {
        if (SurelyInside(w)) MarkInside(w);
        else Search(w, info);
    }
    m_waiting.clear();
}

bool ZoneDispatcher::SurelyInside(const Waiting& w) {
    const btCollisionObject& zone = *w.objects[w.zone];
    const btCollisionObject& body = *w.objects[1 - w.zone];
    // A body that has just fallen asleep keeps its contacts unjudged until it wakes: they must be Bullet's.
    if (!body.isActive() || !(zone.getWorldTransform() == w.began[w.zone])) return false;
    const auto& box = static_cast<const btBoxShape&>(*zone.getCollisionShape());
    const auto& capsule = static_cast<const btCapsuleShape&>(*body.getCollisionShape());
    const btTransform& from = w.began[1 - w.zone];
    const btTransform& to = body.getWorldTransform();

    // Both ends of the capsule's core segment well inside the box's core: the cores overlap, so Bullet
    // finds a penetration at least as deep as the capsule's radius.
    const btVector3 inner = box.getHalfExtentsWithoutMargin() - btVector3(kWellInside, kWellInside, kWellInside);
    btVector3 end(0, 0, 0);
    end[capsule.getUpAxis()] = capsule.getHalfHeight();
    for (const btVector3& tip : {end, -end}) {
        const btVector3 p = w.began[w.zone].invXform(from(tip));
        if (std::fabs(p.x()) > inner.x() || std::fabs(p.y()) > inner.y() || std::fabs(p.z()) > inner.z()) return false;
    }
    // How far any point of the capsule moved in the step, at most: its centre's move, and the turn
    // (the rotations' difference, whose Frobenius norm bounds how far it carries a point) times its reach.
    btScalar turn = 0;
    for (int row = 0; row < 3; ++row) turn += (to.getBasis()[row] - from.getBasis()[row]).length2();
    const btScalar moved = (to.getOrigin() - from.getOrigin()).length() +
                           std::sqrt(turn) * (capsule.getHalfHeight() + capsule.getRadius());
    // Bullet drops a contact whose two points drift apart across its normal by the breaking threshold,
    // or come apart along it by that much beyond touching; neither can happen to this one.
    return moved <= 0.5f * w.manifold->getContactBreakingThreshold() && moved < capsule.getRadius();
}

void ZoneDispatcher::MarkInside(const Waiting& w) {
    // Any point of the overlap will do: nothing pushes at a trigger's contacts and only whether one
    // stands is read. This one, at the capsule's centre, moves with it less than the true one may.
    btPersistentManifold& m = *w.manifold;
    const int bodyIndex = 1 - w.zone;
    const bool bodyFirst = m.getBody0() == w.objects[bodyIndex];
    const btTransform& bodyPose = w.began[bodyIndex];
    const btTransform& zonePose = w.began[w.zone];
    const btScalar depth = -static_cast<const btCapsuleShape*>(w.objects[bodyIndex]->getCollisionShape())->getRadius();
    const btVector3 normal(0, 1, 0);  // the separation is measured along it, from B to A
    const btVector3 onBody = bodyPose.getOrigin();
    const btVector3 onZone = onBody + normal * (bodyFirst ? -depth : depth);
    const btVector3& worldA = bodyFirst ? onBody : onZone;
    const btVector3& worldB = bodyFirst ? onZone : onBody;
    btManifoldPoint point((bodyFirst ? bodyPose : zonePose).invXform(worldA), (bodyFirst ? zonePose : bodyPose).invXform(worldB),
                          normal, depth);
    point.m_positionWorldOnA = worldA;
    point.m_positionWorldOnB = worldB;
    m.addManifoldPoint(point);
}

void ZoneDispatcher::Search(const Waiting& w, const btDispatcherInfo& info) {
    // Bullet reads the objects' own poses as well as the ones it is handed: both go back for the search.
    btTransform ended[2];
    for (int i = 0; i < 2; ++i) {
        ended[i] = w.objects[i]->getWorldTransform();
        w.objects[i]->getWorldTransform() = w.began[i];
    }
    btCollisionObjectWrapper a(nullptr, w.objects[0]->getCollisionShape(), w.objects[0], w.began[0], -1, -1);
    btCollisionObjectWrapper b(nullptr, w.objects[1]->getCollisionShape(), w.objects[1], w.began[1], -1, -1);
    btManifoldResult result(&a, &b);
    w.algorithm->processCollision(&a, &b, info, &result);
    for (int i = 0; i < 2; ++i) w.objects[i]->getWorldTransform() = ended[i];
}

}  // namespace eng
