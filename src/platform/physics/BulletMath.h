#pragma once
// Conversions between GLM and Bullet values (internal to the physics module).

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace zr {

inline btVector3 ToBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}
inline btTransform MakePose(const glm::vec3& position, const glm::quat& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

// True when the two poses differ by more than round-off.
inline bool PoseMoved(const btTransform& a, const btTransform& b) {
    constexpr btScalar kTolerance = 1e-4f;
    if ((a.getOrigin() - b.getOrigin()).length2() > kTolerance * kTolerance) return true;
    const btQuaternion qa = a.getRotation();
    const btQuaternion qb = b.getRotation();
    return btFabs(qa.dot(qb)) < 1.0f - 1e-6f;
}

}  // namespace zr
