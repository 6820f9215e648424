#pragma once
// A camera pose that game code moves and a priority; the CameraDirector on the main camera shows
// the enabled one with the highest priority.
#include <optional>

#include "engine/core/Component.h"
#include "engine/render/InstanceList.h"

namespace eng {

class VirtualCamera : public Component, public InstanceList<VirtualCamera> {
public:
    ENG_COMPONENT(VirtualCamera)

    int priority = 10;
    // Vertical degrees while this camera is shown; none keeps the real camera's own.
    std::optional<float> fieldOfView;

protected:
    void OnEnable() override { AddInstance(); }
    void OnDisable() override { RemoveInstance(); }
};

}  // namespace eng
