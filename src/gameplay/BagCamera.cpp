/*
 * LateUpdate poses the camera from its target and state: waiting eases or snaps behind the bag,
 * throwing chases it, and after Stop, which lets go of the bag, the last chase speed dies away.
 * Chase and glide integrate m_free and show it through Bounded, so the slowing near the line never
 * feeds back into the motion. A bag goes through SetTarget, Throw and Stop in that order.
 */
#include "gameplay/BagCamera.h"

#include <algorithm>
#include <cmath>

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
    // After a throw (or a retry's reset) the camera eases back; the first bag of a match is shown at once.
    const bool moved = m_bagCameraState != BagCameraState::Wait;
    // A value of 1 means already there. An ease starts only for a positive m_returnSeconds, so
    // that Return does not divide by zero.
    m_returned = moved && m_returnSeconds > 0 ? 0.0f : 1.0f;
    m_returnFrom = transform().position();
    m_returnFromRot = transform().rotation();
    m_velocity = Vector3::zero();
    m_lookAt = m_returnFrom + transform().forward();
    m_bagCameraState = BagCameraState::Wait;
    m_targetCornbag = cornbag;
    m_targetPos.reset();
}

// LateUpdate tests for Stop before it looks at the point, so the state has to go back to Wait or
// the point would be ignored. Only the position follows the point; the rotation stays.
void BagCamera::SetTarget(eng::Transform* pos) {
    m_bagCameraState = BagCameraState::Wait;
    m_targetPos = pos;
    m_targetCornbag.reset();
}

// A late call for a bag that is no longer the target is ignored. Clearing the target is what lets
// LateUpdate reach Glide.
void BagCamera::Stop(Cornbag* cornbag) {
    if (cornbag == nullptr || m_targetCornbag.get() != cornbag) return;
    m_bagCameraState = BagCameraState::Stop;
    m_targetCornbag.reset();
}

void BagCamera::ReplaceCamera() {
    if (Cornbag* bag = m_targetCornbag.get()) {
        m_returned = 1;
        PlaceAtWaitPose(bag->transform().position());
    }
}

void BagCamera::PlaceAtWaitPose(Vector3 bag) {
    Vector3 pos = bag + m_waitCameraPosOffset;
    transform().setPosition(pos);
    transform().setRotation(Quaternion::LookRotation(bag + m_waitCameralookAtOffSet - pos));
}

void BagCamera::Throw() {
    m_bagCameraState = BagCameraState::Throw;
    m_free = transform().position();
}

// Unchanged short of the slowing stretch; within it, closing on the line ever more slowly, with no
// change of speed where the stretch begins.
Vector3 BagCamera::Bounded(Vector3 p) const {
    // With the line at 10 and a slowing of 2, z = 8 stays 8, 10 becomes 9.26 and 12 becomes 9.73.
    // An infinite line leaves every finite z as it is.
    const float start = m_chaseFarthestZ - m_chaseSlowing;
    if (p.z <= start) return p;
    if (m_chaseSlowing <= 0) return {p.x, p.y, m_chaseFarthestZ};
    return {p.x, p.y, m_chaseFarthestZ - m_chaseSlowing * std::exp(-(p.z - start) / m_chaseSlowing)};
}

void BagCamera::Chase(Vector3 b, float dt) {
    const Vector3 was = m_free;
    // The clamp keeps a long frame from overshooting: at rate 4, 0.1 s covers 0.4 of the gap and
    // 0.25 s all of it.
    m_free = m_free + (b + m_throwCameraPosOffset - m_free) * Clamp01(m_moveDamp * dt);
    if (dt > 0) m_velocity = (m_free - was) / dt;
    const Vector3 pos = Bounded(m_free);
    transform().setPosition(pos);
    m_lookAt = b + m_throwCameralookAtOffSet;
    const Quaternion look = Quaternion::LookRotation(m_lookAt - pos);
    transform().setRotation(Quaternion::Lerp(transform().rotation(), look, m_rotateDamp * dt));
}

void BagCamera::Glide(float dt) {
    // The exponential makes the decay independent of the frame rate; at 3 per second, 5% of the
    // speed is left after a second.
    m_velocity = m_velocity * std::exp(-m_stopDamp * dt);
    m_free = m_free + m_velocity * dt;
    const Vector3 pos = Bounded(m_free);
    transform().setPosition(pos);
    if (m_lookAt != pos) {
        const Quaternion look = Quaternion::LookRotation(m_lookAt - pos);
        transform().setRotation(Quaternion::Lerp(transform().rotation(), look, m_rotateDamp * dt));
    }
}

void BagCamera::Return(Vector3 b, float dt) {
    m_returned = std::min(1.0f, m_returned + dt / m_returnSeconds);
    // A quarter of the way through the time, s is only 0.16. The end pose is taken from the bag
    // each frame, so it follows a moving hand.
    const float s = eng::Mathf::SmoothStep(0, 1, m_returned);
    const Vector3 pos = b + m_waitCameraPosOffset;
    transform().setPosition(Vector3::Lerp(m_returnFrom, pos, s));
    transform().setRotation(Quaternion::Slerp(m_returnFromRot, Quaternion::LookRotation(b + m_waitCameralookAtOffSet - pos), s));
}

void BagCamera::LateUpdate() {
    const float dt = eng::Time::deltaTime();
    if (Cornbag* bag = m_targetCornbag.get()) {
        const Vector3 b = bag->transform().position();
        switch (m_bagCameraState) {
            case BagCameraState::Throw: Chase(b, dt); break;
            case BagCameraState::Wait:
                if (m_returned < 1)
                    Return(b, dt);
                else
                    PlaceAtWaitPose(b);
                break;
            case BagCameraState::Stop: break;
        }
    } else if (m_bagCameraState == BagCameraState::Stop) {
        Glide(dt);
    } else if (eng::Transform* point = m_targetPos.get()) {
        const Vector3 c = transform().position();
        transform().setPosition(c + (point->position() + m_waitCameraPosOffset - c) * Clamp01(m_moveDamp * dt));
    }
}

}  // namespace Zolvar
