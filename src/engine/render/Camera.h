#pragma once
// A view of the scene drawn to the screen or into a render texture. The camera on the object tagged
// "MainCamera" is Camera::main(). Screen points are in pixels with the origin bottom-left and y up; a
// screen point's z is the distance in world units in front of the camera.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/InstanceList.h"
#include "engine/render/Ray.h"

namespace eng {

class RenderTexture;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component, public InstanceList<Camera> {
public:
    ENG_COMPONENT(Camera)

    float fieldOfView = 60.0f;  // degrees, vertical
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float depth = 0;        // cameras draw in increasing depth; later ones over earlier ones
    int cullingMask = ~0;   // bit per GameObject layer that this camera draws
    std::shared_ptr<RenderTexture> targetTexture;  // none: the screen

    // The first enabled camera on an object tagged "MainCamera", or nullptr.
    static Camera* main();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Viewport points run from (0, 0) bottom-left to (1, 1) top-right.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector2 screen) const;

    // Draws this camera into its target now (item icons); nothing happens without a renderer.
    void Render();

protected:
    void OnEnable() override { AddInstance(); }
    void OnDisable() override { RemoveInstance(); }
};

}  // namespace eng
