#pragma once
// A scene's ambient light, fog and sky. Levels put a RenderSettings component in their scene; the
// most recently enabled one is in force, and without one the defaults below are.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/InstanceList.h"

namespace eng {

enum class SkyMode {
    Gradient,    // top, horizon and ground colours
    Procedural,  // the gradient with the sun's disc and glow towards the light
};

struct Environment {
    Color ambientLight{0.42f, 0.45f, 0.52f, 1.0f};
    bool fog = false;
    Color fogColor{0.75f, 0.82f, 0.9f, 1.0f};
    float fogStartDistance = 20.0f;  // world units from the camera
    float fogEndDistance = 120.0f;

    SkyMode sky = SkyMode::Gradient;
    Color skyTopColor{0.25f, 0.52f, 0.92f, 1.0f};
    Color skyHorizonColor{0.78f, 0.88f, 0.98f, 1.0f};
    Color skyGroundColor{0.55f, 0.6f, 0.62f, 1.0f};
    float skyHorizonSharpness = 2.5f;  // higher: a thinner band of horizon colour
    float sunSize = 0.04f;             // procedural sky: the disc's angular radius, radians
};

class RenderSettings : public Component, public Environment, public InstanceList<RenderSettings> {
public:
    ENG_COMPONENT(RenderSettings)

    // The settings in force.
    static const Environment& current() {
        static const Environment defaults;
        const auto& all = enabledInstances();
        return all.empty() ? defaults : *all.back();
    }

protected:
    void OnEnable() override { AddInstance(); }
    void OnDisable() override { RemoveInstance(); }
};

}  // namespace eng
