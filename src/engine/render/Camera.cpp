/*
 * Converts points between world, viewport and screen space, and hands drawing to the current
 * renderer. Throughout, z is the depth in view space, not clip depth, which is what lets
 * ViewportToWorldPoint undo WorldToViewportPoint. Matrices are built anew on each call, so a
 * changed transform or lens counts at once.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderMath.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace eng {

Camera* Camera::main() {
    for (Camera* c : enabledInstances())
        if (c->gameObject().CompareTag("MainCamera") && c->gameObject().activeInHierarchy()) return c;
    return nullptr;
}

int Camera::pixelWidth() const { return targetTexture ? targetTexture->width() : Screen::width(); }
int Camera::pixelHeight() const { return targetTexture ? targetTexture->height() : Screen::height(); }

float Camera::aspect() const {
    int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    return RenderMath::View(transform().position(), transform().rotation());
}

Matrix4x4 Camera::projectionMatrix() const {
    return RenderMath::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 view = worldToCameraMatrix().MultiplyPoint(world);
    Vector4 clip = RenderMath::Mul(projectionMatrix(), {view.x, view.y, view.z, 1.0f});
    // Keeps the division finite for a point level with the camera, where w is near zero.
    float w = std::fabs(clip.w) > 1e-7f ? clip.w : 1e-7f;
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, view.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    float tanHalf = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    // Half the view's height at depth z is z * tanHalf. With a field of view of 90, aspect 2 and
    // viewport (1, 0.5, 10), the view point is (20, 0, 10).
    Vector3 view{(viewport.x * 2.0f - 1.0f) * viewport.z * tanHalf * aspect(),
                 (viewport.y * 2.0f - 1.0f) * viewport.z * tanHalf, viewport.z};
    return transform().position() + transform().rotation() * view;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    // At least 1, so an empty target does not divide by zero.
    float w = static_cast<float>(std::max(1, pixelWidth())), h = static_cast<float>(std::max(1, pixelHeight()));
    return ViewportToWorldPoint({screen.x / w, screen.y / h, screen.z});
}

// Starts on the near plane, not at the camera; nearClipPlane must not be zero, or the direction
// vanishes.
Ray Camera::ScreenPointToRay(Vector2 screen) const {
    Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    Vector3 origin = transform().position();
    return Ray(nearPoint, nearPoint - origin);
}

void Camera::Render() {
    if (Renderer* r = Renderer::Current()) r->RenderCamera(*this);
}

}  // namespace eng
