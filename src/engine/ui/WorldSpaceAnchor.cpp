/*
 * Projects the target or fixed point through the main camera and moves the transform there,
 * keeping its own z.
 */
#include "engine/ui/WorldSpaceAnchor.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace eng {

void WorldSpaceAnchor::Place() {
    const Camera* camera = Camera::main();
    if (!camera) return;
    Transform* t = target.get();
    Vector3 world = t ? t->position() + worldOffset : worldPosition;
    Vector3 screen = camera->WorldToScreenPoint(world);
    if (screen.z <= 0) return;
    const Canvas* canvas = GetComponentInParent<Canvas>();
    // The offset is scaled from canvas units to pixels: 10 at a scale of 2 moves it 20.
    float scale = canvas ? canvas->scaleFactor() : 1.0f;
    transform().setPosition({screen.x + screenOffset.x * scale, screen.y + screenOffset.y * scale, transform().position().z});
}

}  // namespace eng
