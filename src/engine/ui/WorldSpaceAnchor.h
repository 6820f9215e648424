#pragma once
// Keeps a UI rectangle over a point of the 3D world, as the main camera sees it (a label floating over
// a moving body). The UI system places it late in every frame, after the cameras have moved.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/InstanceList.h"

namespace eng {

class WorldSpaceAnchor : public Component, public InstanceList<WorldSpaceAnchor> {
public:
    ENG_COMPONENT(WorldSpaceAnchor)

    Vector3 worldPosition;         // followed when there is no target
    ObjectPtr<Transform> target;   // followed, when set, with worldOffset added
    Vector3 worldOffset;
    Vector2 screenOffset;          // canvas units added on the screen

    // Puts the rectangle's pivot where the point is seen. Nothing moves without a main camera or
    // while the point is behind it.
    void Place();

protected:
    void OnEnable() override { AddInstance(); }
    void OnDisable() override { RemoveInstance(); }
};

}  // namespace eng
