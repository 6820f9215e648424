#pragma once
// Moves the virtual camera that shows the bag in play: locked behind a bag in the thrower's hand, chasing
// it with damping in flight, holding still from its first contact until the next bag is handed out.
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

    void ResetCamera();
    void SetTarget(Cornbag* cornbag);
    void SetTarget(eng::Transform* pos);
    void Throw() { m_bagCameraState = BagCameraState::Throw; }
    void Stop(Cornbag* cornbag);
    void ReplaceCamera();

    BagCameraState state() const { return m_bagCameraState; }
    Cornbag* targetCornbag() const { return m_targetCornbag.get(); }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void PlaceAtWaitPose(eng::Vector3 bag);

    BagCameraState m_bagCameraState = BagCameraState::Wait;
    eng::Vector3 m_initialPos;
    eng::Quaternion m_initialRot;
    eng::ObjectPtr<Cornbag> m_targetCornbag;
    eng::ObjectPtr<eng::Transform> m_targetPos;
};

}  // namespace Zolvar
