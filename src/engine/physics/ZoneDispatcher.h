#pragma once
// Bullet's dispatcher, with one saving for trigger zones. A moving body inside a large static trigger
// box costs Bullet a full penetration search in every step, yet all the trigger reports is whether the
// overlap still stands where the step left the body. Those searches wait until the step is done: where
// the body began the step well inside the box and moved too little for its contact to be dropped, the
// overlap surely stands and the search is skipped; otherwise it runs then, from the poses the step
// began at, exactly as Bullet would have run it.
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace eng {

class ZoneDispatcher : public btCollisionDispatcher {
public:
    explicit ZoneDispatcher(btCollisionConfiguration* configuration);

    // After each step, before anything reads the contacts of the step.
    void SettleZones(const btDispatcherInfo& info);

private:
    struct Waiting {
        btCollisionAlgorithm* algorithm;
        btPersistentManifold* manifold;
        btCollisionObject* objects[2];  // in the order of the pair
        btTransform began[2];
        int zone;  // which of the two is the trigger
    };

    static void Near(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
    static bool SurelyInside(const Waiting& w);
    static void MarkInside(const Waiting& w);
    static void Search(const Waiting& w, const btDispatcherInfo& info);

    std::vector<Waiting> m_waiting;
    btManifoldArray m_manifolds;  // scratch
};

}  // namespace eng
