#pragma once
// The sun: a directional light shining along its transform's forward, optionally casting shadows.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/InstanceList.h"

namespace eng {

enum class LightShadows { None, Soft };

class Light : public Component, public InstanceList<Light> {
public:
    ENG_COMPONENT(Light)

    Color color = Color::white();
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 0.75f;  // 0: no darkening, 1: shadowed surfaces get ambient light only
    float shadowDistance = 25.0f;  // world units from the camera within which objects cast shadows

    // The first enabled light, or nullptr.
    static Light* sun() { return enabledInstances().empty() ? nullptr : enabledInstances().front(); }

protected:
    void OnEnable() override { AddInstance(); }
    void OnDisable() override { RemoveInstance(); }
};

}  // namespace eng
