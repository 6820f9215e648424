#pragma once
// Projection maths for a left-handed, y-up, z-forward world drawn through OpenGL clip space.
#include "engine/core/Math.h"

namespace eng::RenderMath {

// Vertical field of view in degrees; view-space z in [near, far] maps to clip depth [-1, 1].
inline Matrix4x4 Perspective(float fovDeg, float aspect, float nearZ, float farZ) {
    Matrix4x4 p;
    float f = 1.0f / std::tan(fovDeg * Mathf::Deg2Rad * 0.5f);
    p.at(0, 0) = f / aspect;
    p.at(1, 1) = f;
    p.at(2, 2) = (farZ + nearZ) / (farZ - nearZ);
    p.at(2, 3) = -2.0f * farZ * nearZ / (farZ - nearZ);
    p.at(3, 2) = 1.0f;
    p.at(3, 3) = 0.0f;
    return p;
}

// Box [l, r] x [b, t] x [n, f] of view space to the clip cube.
inline Matrix4x4 Orthographic(float l, float r, float b, float t, float n, float f) {
    Matrix4x4 p;
    p.at(0, 0) = 2.0f / (r - l);
    p.at(1, 1) = 2.0f / (t - b);
    p.at(2, 2) = 2.0f / (f - n);
    p.at(0, 3) = -(r + l) / (r - l);
    p.at(1, 3) = -(t + b) / (t - b);
    p.at(2, 3) = -(f + n) / (f - n);
    return p;
}

// World to view space of an eye at position looking along rotation's forward.
inline Matrix4x4 View(Vector3 position, Quaternion rotation) {
    return Matrix4x4::TRS(position, rotation, Vector3::one()).inverse();
}

inline Vector4 Mul(const Matrix4x4& m, Vector4 v) {
    return {m.at(0, 0) * v.x + m.at(0, 1) * v.y + m.at(0, 2) * v.z + m.at(0, 3) * v.w,
            m.at(1, 0) * v.x + m.at(1, 1) * v.y + m.at(1, 2) * v.z + m.at(1, 3) * v.w,
            m.at(2, 0) * v.x + m.at(2, 1) * v.y + m.at(2, 2) * v.z + m.at(2, 3) * v.w,
            m.at(3, 0) * v.x + m.at(3, 1) * v.y + m.at(3, 2) * v.z + m.at(3, 3) * v.w};
}

}  // namespace eng::RenderMath
