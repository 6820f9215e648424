#include "gameplay/BagCamera.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "gameplay/Cornbag.h"

namespace Zolvar {

using eng::Mathf::Clamp01;
using eng::Quaternion;
using eng::Vector3;

void BagCamera::Awake() {
    m_initialPos = transform().position();
    m_initialRot = transform().rotation();
}

void BagCamera::ResetCamera() {
    transform().setPosition(m_initialPos);
    transform().setRotation(m_initialRot);
    m_targetCornbag.reset();
}

void BagCamera::SetTarget(Cornbag* cornbag) {
    m_bagCameraState = BagCameraState::Wait;
    m_targetCornbag = cornbag;
    m_targetPos.reset();
}

void BagCamera::SetTarget(eng::Transform* pos) {
    m_bagCameraState = BagCameraState::Wait;
    m_targetPos = pos;
    m_targetCornbag.reset();
}

void BagCamera::Stop(Cornbag* cornbag) {
    if (cornbag == nullptr || m_targetCornbag.get() != cornbag) return;
    m_bagCameraState = BagCameraState::Stop;
    m_targetCornbag.reset();
}

void BagCamera::ReplaceCamera() {
    if (Cornbag* bag = m_targetCornbag.get()) PlaceAtWaitPose(bag->transform().position());
}

void BagCamera::PlaceAtWaitPose(Vector3 bag) {
    Vector3 pos = bag + m_waitCameraPosOffset;
    transform().setPosition(pos);
    transform().setRotation(Quaternion::LookRotation(bag + m_waitCameralookAtOffSet - pos));
}

void BagCamera::LateUpdate() {
    const float dt = eng::Time::deltaTime();
    const float k = Clamp01(m_moveDamp * dt);
    Vector3 c = transform().position();
    if (Cornbag* bag = m_targetCornbag.get()) {
        Vector3 b = bag->transform().position();
        switch (m_bagCameraState) {
            case BagCameraState::Throw: {
                Vector3 pos = c + (b + m_throwCameraPosOffset - c) * k;
                transform().setPosition(pos);
                Quaternion look = Quaternion::LookRotation(b + m_throwCameralookAtOffSet - pos);
                transform().setRotation(Quaternion::Lerp(transform().rotation(), look, m_rotateDamp * dt));
                break;
            }
            case BagCameraState::Wait: PlaceAtWaitPose(b); break;
            case BagCameraState::Stop: break;
        }
    } else if (eng::Transform* point = m_targetPos.get()) {
        transform().setPosition(c + (point->position() + m_waitCameraPosOffset - c) * k);
    }
}

}  // namespace Zolvar
