#pragma once
// Conversions between the engine's maths and Bullet's. Bullet does not care about handedness, so
// values pass through unchanged.
#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace eng::bullet {

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform Pose(Vector3 p, Quaternion q) { return btTransform(ToBt(q), ToBt(p)); }
inline btTransform PoseOf(const Transform& t) { return Pose(t.position(), t.rotation()); }
inline bool SamePose(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-12f && std::fabs(a.getRotation().dot(b.getRotation())) > 1.0f - 1e-7f;
}
inline Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
// Where a collider's shape is in the world: its transform, moved by its centre (which scales).
inline btTransform ColliderPose(const Transform& t, Vector3 center) { return Pose(t.TransformPoint(center), t.rotation()); }
}  // namespace eng::bullet
