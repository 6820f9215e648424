#include "engine/render/CameraDirector.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"

namespace eng {

// Moves every director in the frame's late phase; added to the engine by the first director.
class CameraDirectorSystem : public EngineSystem {
public:
    int order() const override { return -950; }  // after the input system, before the UI
    void LateFrame() override {
        for (CameraDirector* d : CameraDirector::enabledInstances()) d->Advance();
    }
};

void CameraDirector::Awake() {
    Engine& engine = Engine::Current();
    if (!engine.GetSystem<CameraDirectorSystem>()) engine.AddSystem<CameraDirectorSystem>();
}

VirtualCamera* CameraDirector::Choose() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : VirtualCamera::enabledInstances()) {
        if (!v->isActiveAndEnabled()) continue;
        // Later-enabled cameras win ties among themselves, but never over the one already shown.
        if (!best || v->priority > best->priority || (v->priority == best->priority && best != m_active.get()))
            best = v;
    }
    return best;
}

CameraDirector::Pose CameraDirector::PoseOf(const VirtualCamera& cam) const {
    return {cam.transform().position(), cam.transform().rotation(), cam.fieldOfView.value_or(m_ownFieldOfView)};
}

CameraDirector::Pose CameraDirector::CurrentPose() const {
    const Camera* cam = GetComponent<Camera>();
    return {transform().position(), transform().rotation(), cam ? cam->fieldOfView : m_ownFieldOfView};
}

void CameraDirector::Apply(const Pose& pose) {
    transform().setPosition(pose.position);
    transform().setRotation(pose.rotation);
    if (Camera* cam = GetComponent<Camera>()) cam->fieldOfView = pose.fieldOfView;
}

void CameraDirector::Advance() {
    if (!m_ownFieldOfViewKnown) {
        if (const Camera* cam = GetComponent<Camera>()) m_ownFieldOfView = cam->fieldOfView;
        m_ownFieldOfViewKnown = true;
    }
    VirtualCamera* chosen = Choose();
    if (chosen != m_active.get()) {
        // The first camera ever shown is a cut; later changes blend from wherever the camera is now,
        // which also makes a change in the middle of a blend continue smoothly.
        m_blending = chosen && defaultBlendTime > 0 && m_hasShown;
        m_hasShown = m_hasShown || chosen;
        m_blendFrom = CurrentPose();
        m_blendElapsed = 0;
        m_blendDuration = defaultBlendTime;
        m_active = chosen;
    }
    if (!chosen) return;
    Pose target = PoseOf(*chosen);
    if (!m_blending) {
        Apply(target);
        return;
    }
    m_blendElapsed += Time::deltaTime();
    float t = Mathf::SmoothStep(0.0f, 1.0f, m_blendElapsed / m_blendDuration);
    Apply({Vector3::LerpUnclamped(m_blendFrom.position, target.position, t),
           Quaternion::Slerp(m_blendFrom.rotation, target.rotation, t),
           Mathf::LerpUnclamped(m_blendFrom.fieldOfView, target.fieldOfView, t)});
    if (m_blendElapsed >= m_blendDuration) m_blending = false;
}

}  // namespace eng
