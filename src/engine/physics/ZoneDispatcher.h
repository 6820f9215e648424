#pragma once
// Bullet's dispatcher, with its own answer for trigger zones. All a trigger reports is whether a body
// overlaps it where the step left the body. Bullet would search the pair where the step began, and a
// point found there no longer stands once the body has slid a few millimetres, so a bag moving through
// a box zone went unheard; and a bag deep in a large box cost a full penetration search in every step.
// So a moving capsule and a box zone of the scenery are judged after the step, at the poses it ended
// at, from the distance between the capsule's core and the box. Bullet still meets each such pair
// first, and makes its manifold, whose place in Bullet's list orders the solver's work.
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace eng {

class ZoneDispatcher : public btCollisionDispatcher {
public:
    explicit ZoneDispatcher(btCollisionConfiguration* configuration);

    // After each step, before anything reads the contacts of the step.
    void SettleZones();

    // How far apart a capsule (its core segment from a to b, and its radius) and a box (its half
    // extents) are, the box at the origin of the frame both are given in; below zero they overlap.
    static btScalar Separation(const btVector3& a, const btVector3& b, btScalar radius, const btVector3& halfExtents);

private:
    struct Waiting {
        btPersistentManifold* manifold;
        btCollisionObject* objects[2];  // in the order of the pair
        int zone;  // which of the two is the trigger
    };

    static void Near(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
    static void Judge(const Waiting& w);

    std::vector<Waiting> m_waiting;
    btManifoldArray m_manifolds;  // scratch
};

}  // namespace eng
