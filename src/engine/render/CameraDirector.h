#pragma once
// The "brain" on the main camera object: after every component's LateUpdate (so virtual cameras
// moved there are followed in the same frame) and before the UI places world-anchored elements, it
// puts the camera where the highest-priority enabled VirtualCamera is. When the shown virtual camera changes it blends
// position, rotation and field of view from where the camera was to the new one over
// defaultBlendTime seconds of game time with an ease-in-out; 0 cuts. Among cameras of equal priority
// the one shown stays; otherwise the most recently enabled wins.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/InstanceList.h"

namespace eng {

class VirtualCamera;

class CameraDirector : public Component, public InstanceList<CameraDirector> {
public:
    ENG_COMPONENT(CameraDirector)

    float defaultBlendTime = 2.0f;  // seconds

    VirtualCamera* activeCamera() const { return m_active.get(); }
    bool isBlending() const { return m_blending; }

protected:
    void Awake() override;
    void OnEnable() override { AddInstance(); }
    void OnDisable() override { RemoveInstance(); }

private:
    friend class CameraDirectorSystem;
    void Advance();

    struct Pose {
        Vector3 position;
        Quaternion rotation;
        float fieldOfView = 60.0f;
    };
    VirtualCamera* Choose() const;
    Pose PoseOf(const VirtualCamera& cam) const;
    Pose CurrentPose() const;
    void Apply(const Pose& pose);

    ObjectPtr<VirtualCamera> m_active;
    bool m_hasShown = false;
    bool m_blending = false;
    float m_blendElapsed = 0;
    float m_blendDuration = 0;
    Pose m_blendFrom;
    float m_ownFieldOfView = 60.0f;  // the camera's own, for virtual cameras that set none
    bool m_ownFieldOfViewKnown = false;
};

}  // namespace eng
