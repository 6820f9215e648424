#pragma once
// Moves the virtual camera that shows the bag in play: locked behind a bag in the thrower's hand, chasing
// it with damping in flight, gliding to a halt from its first contact, and easing back behind the next bag
// handed out. The chase keeps short of a line so that the board and the characters beside it stay in view,
// slowing as it nears the line rather than stopping dead on it.
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Zolvar {

class Cornbag;

class BagCamera : public eng::Component {
public:
    ENG_COMPONENT(BagCamera)

    enum class BagCameraState { Wait = 0, Throw = 1, Stop = 2 };

    // Scene values: offsets in world units relative to the bag, damping rates per second.
    eng::Vector3 m_waitCameraPosOffset{0, 2, -5};
    eng::Vector3 m_waitCameralookAtOffSet{0, 0, 6};
    eng::Vector3 m_throwCameraPosOffset{0, 3, -6};
    eng::Vector3 m_throwCameralookAtOffSet{0, 0, 3};
    float m_moveDamp = 4.0f;
    float m_rotateDamp = 6.0f;
    // After the first contact the chase's speed decays at this rate per second (0: it glides on).
    float m_stopDamp = 3.0f;
    // Seconds from where the camera stands to the next bag's wait pose (0: a cut).
    float m_returnSeconds = 0.8f;
    // World z the chasing camera never passes, and the metres before it over which it slows.
    float m_chaseFarthestZ = std::numeric_limits<float>::infinity();
    float m_chaseSlowing = 2.0f;

    void ResetCamera();
    void SetTarget(Cornbag* cornbag);
    void SetTarget(eng::Transform* pos);
    void Throw();
    void Stop(Cornbag* cornbag);
    void ReplaceCamera();

    BagCameraState state() const { return m_bagCameraState; }
    Cornbag* targetCornbag() const { return m_targetCornbag.get(); }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void PlaceAtWaitPose(eng::Vector3 bag);
    eng::Vector3 Bounded(eng::Vector3 position) const;
    void Chase(eng::Vector3 bag, float dt);
    void Glide(float dt);
    void Return(eng::Vector3 bag, float dt);

    BagCameraState m_bagCameraState = BagCameraState::Wait;
    eng::Vector3 m_initialPos;
    eng::Quaternion m_initialRot;
    eng::ObjectPtr<Cornbag> m_targetCornbag;
    eng::ObjectPtr<eng::Transform> m_targetPos;
    // Where the chase and the glide would take the camera without the line; it stands at Bounded of it.
    eng::Vector3 m_free;
    eng::Vector3 m_velocity;  // of m_free, world units per second
    eng::Vector3 m_lookAt;    // where the chase looked last
    // The ease back to the wait pose: from this pose, done when m_returned reaches 1.
    eng::Vector3 m_returnFrom;
    eng::Quaternion m_returnFromRot;
    float m_returned = 1;
};

}  // namespace Zolvar
