#include "engine/physics/ZoneDispatcher.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

namespace {

// A trigger of the scenery (one that follows a body stays awake).
bool IsZone(const btCollisionObject& o) {
    return !o.hasContactResponse() && o.isStaticObject() && o.getActivationState() == ISLAND_SLEEPING &&
           o.getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
}

bool IsMovingCapsule(const btCollisionObject& o) {
    return o.hasContactResponse() && !o.isStaticOrKinematicObject() && o.getInternalType() == btCollisionObject::CO_RIGID_BODY &&
           o.getCollisionShape()->getShapeType() == CAPSULE_SHAPE_PROXYTYPE;
}

btScalar PointBoxDistance2(const btVector3& p, const btVector3& h) {
    btScalar d2 = 0;
    for (int i = 0; i < 3; ++i) {
        const btScalar out = std::fabs(p[i]) - h[i];
        if (out > 0) d2 += out * out;
    }
    return d2;
}

}  // namespace

btScalar ZoneDispatcher::Separation(const btVector3& a, const btVector3& b, btScalar radius, const btVector3& halfExtents) {
    // The squared distance from a point of the segment to the box is convex along the segment and
    // quadratic between the places where the point crosses a face's plane: the least of each piece's
    // least is the segment's.
    const btVector3 d = b - a;
    btScalar cuts[8] = {0, 1};
    int n = 2;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) continue;
        for (btScalar side : {-1.0f, 1.0f}) {
            const btScalar t = (side * halfExtents[i] - a[i]) / d[i];
            if (!(t > 0 && t < 1)) continue;
            int at = n++;  // kept in order as they come: there are six at most
            for (; at > 0 && cuts[at - 1] > t; --at) cuts[at] = cuts[at - 1];
            cuts[at] = t;
        }
    }
    btScalar best = std::numeric_limits<btScalar>::max();
    for (int k = 0; k + 1 < n; ++k) {
        const btScalar t0 = cuts[k], t1 = cuts[k + 1];
        const btVector3 mid = a + d * (0.5f * (t0 + t1));
        // Along this piece each coordinate stays inside its slab or outside the same face.
        btScalar slope2 = 0, slopeOffset = 0;
        for (int i = 0; i < 3; ++i) {
            if (std::fabs(mid[i]) <= halfExtents[i]) continue;
            const btScalar face = mid[i] > 0 ? halfExtents[i] : -halfExtents[i];
            slope2 += d[i] * d[i];
            slopeOffset += (a[i] - face) * d[i];
        }
        const btScalar t = slope2 > 0 ? std::clamp(-slopeOffset / slope2, t0, t1) : t0;
        best = std::min(best, PointBoxDistance2(a + d * t, halfExtents));
    }
    // A core that reaches into the box overlaps it by the radius at least.
    return best > 0 ? std::sqrt(best) - radius : -radius;
}

ZoneDispatcher::ZoneDispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {
    setNearCallback(Near);
}

void ZoneDispatcher::Near(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto& self = static_cast<ZoneDispatcher&>(dispatcher);
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!a->isActive() && !b->isActive()) return;  // Bullet leaves such a pair alone too
    const int zone = IsZone(*a) && IsMovingCapsule(*b) ? 0 : IsZone(*b) && IsMovingCapsule(*a) ? 1 : -1;
    if (zone < 0) return defaultNearCallback(pair, dispatcher, info);
    // Bullet meets the pair first: that makes its manifold, in its place in Bullet's list.
    if (!pair.m_algorithm) defaultNearCallback(pair, dispatcher, info);
    if (!pair.m_algorithm || !self.needsCollision(a, b)) return;
    self.m_manifolds.resizeNoInitialize(0);
    pair.m_algorithm->getAllContactManifolds(self.m_manifolds);
    if (self.m_manifolds.size() == 1) self.m_waiting.push_back({self.m_manifolds[0], {a, b}, zone});
}

void ZoneDispatcher::SettleZones() {
    for (const Waiting& w : m_waiting) Judge(w);
    m_waiting.clear();
}

void ZoneDispatcher::Judge(const Waiting& w) {
    const btCollisionObject& zone = *w.objects[w.zone];
    const btCollisionObject& body = *w.objects[1 - w.zone];
    const auto& box = static_cast<const btBoxShape&>(*zone.getCollisionShape());
    const auto& capsule = static_cast<const btCapsuleShape&>(*body.getCollisionShape());
    const btTransform& zonePose = zone.getWorldTransform();
    const btTransform& bodyPose = body.getWorldTransform();
    btVector3 end(0, 0, 0);
    end[capsule.getUpAxis()] = capsule.getHalfHeight();
    const btScalar separation = Separation(zonePose.invXform(bodyPose(end)), zonePose.invXform(bodyPose(-end)),
                                           capsule.getRadius(), box.getHalfExtentsWithMargin());
    btPersistentManifold& m = *w.manifold;
    m.clearManifold();
    if (separation > m.getContactBreakingThreshold()) return;  // as far as Bullet keeps a point

    // Nothing pushes at a trigger's contacts and only whether one stands, and how far apart, is read:
    // one point at the capsule's centre, with its partner on the zone's side of it along the normal.
    const bool bodyFirst = m.getBody0() == &body;
    const btVector3 normal(0, 1, 0);  // the separation is measured along it, from B to A
    const btVector3 onBody = bodyPose.getOrigin();
    const btVector3 onZone = onBody + normal * (bodyFirst ? -separation : separation);
    const btVector3& worldA = bodyFirst ? onBody : onZone;
    const btVector3& worldB = bodyFirst ? onZone : onBody;
    btManifoldPoint point((bodyFirst ? bodyPose : zonePose).invXform(worldA), (bodyFirst ? zonePose : bodyPose).invXform(worldB),
                          normal, separation);
    point.m_positionWorldOnA = worldA;
    point.m_positionWorldOnB = worldB;
    m.addManifoldPoint(point);
}

}  // namespace eng
