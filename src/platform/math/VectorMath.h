#pragma once
// Vector and rotation helpers with the usual game-maths meaning.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace zr {

// current moved toward target by at most maxDistance (never past it).
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance);
// SmoothDamp (Mathf.h) for points: the length of the change is limited by maxSpeed (kInfinity
// for none); landing past the target stops on it with zero velocity.
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                     float smoothTime, float maxSpeed, float deltaTime);
// Shortest-way spherical interpolation with t clamped to [0, 1]. The inputs need not be unit
// length (they are normalised; a zero quaternion counts as no rotation); the result is unit.
glm::quat Slerp(const glm::quat& from, const glm::quat& to, float t);
glm::quat SlerpUnclamped(const glm::quat& from, const glm::quat& to, float t);
// The parts of a quaternion slerp that depend on its two ends only, worked out once for ends
// that never change (animation keys). At(t) gives Slerp(from, to, t) bit for bit.
struct SlerpArc {
    static SlerpArc Between(const glm::quat& from, const glm::quat& to);
    glm::quat At(float t) const;

    glm::quat from{1, 0, 0, 0};  // normalised
    glm::quat to{1, 0, 0, 0};    // normalised, on from's side of the sphere
    float angle = 0.0f;
    float sinAngle = 0.0f;
    bool linear = true;  // ends this close blend linearly
};
// Turns direction `from` toward `to` by angle and blends their lengths; t clamped to [0, 1].
glm::vec3 Slerp(const glm::vec3& from, const glm::vec3& to, float t);
// Angle between two rotations in degrees, in [0, 180].
float Angle(const glm::quat& a, const glm::quat& b);

}  // namespace zr
