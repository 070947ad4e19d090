/*
 * Steps and blends points, directions and rotations. Quaternions pass through Normalised on the
 * way in, so callers may hand over unscaled ones, and slerp results pass through it again on the
 * way out. SlerpArc splits the same slerp in two: Between does the work that depends on the ends,
 * At the work that depends on t.
 */
#include "platform/math/VectorMath.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace zr {
namespace {

glm::quat Normalised(const glm::quat& q) {
    const float lengthSquared = glm::dot(q, q);
    // Written as a negated comparison so that NaN also ends up as the identity rotation.
    if (!(lengthSquared > 1e-12f)) return glm::quat(1, 0, 0, 0);
    return q / std::sqrt(lengthSquared);
}

}  // namespace

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance) {
    const glm::vec3 delta = target - current;
    const float distance = glm::length(delta);
    // The zero test keeps the division below from running on coinciding points, even with a
    // negative maxDistance.
    if (distance <= maxDistance || distance == 0.0f) return target;
    return current + delta / distance * maxDistance;
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                     float smoothTime, float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    glm::vec3 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    const float changeLength = glm::length(change);
    // Scales the whole vector, not each axis, so the limit keeps the direction. An infinite
    // maxChange never enters here.
    if (changeLength > maxChange) change *= maxChange / changeLength;
    const glm::vec3 clippedTarget = current - change;
    const glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 output = clippedTarget + (change + temp) * decay;
    // A positive dot product means the output lies beyond the real target, seen from current.
    if (glm::dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = glm::vec3(0.0f);
    }
    return output;
}

glm::quat Slerp(const glm::quat& from, const glm::quat& to, float t) {
    return SlerpUnclamped(from, to, Clamp01(t));
}

glm::quat SlerpUnclamped(const glm::quat& from, const glm::quat& to, float t) {
    // glm::slerp takes the short way round.
    return Normalised(glm::slerp(Normalised(from), Normalised(to), t));
}

// glm::slerp's steps, split where the ends stop mattering.
SlerpArc SlerpArc::Between(const glm::quat& from, const glm::quat& to) {
    SlerpArc arc;
    arc.from = Normalised(from);
    arc.to = Normalised(to);
    float cosTheta = glm::dot(arc.from, arc.to);
    // q and -q are the same rotation; flipping one end makes the blend take the shorter arc.
    if (cosTheta < 0.0f) {
        arc.to = -arc.to;
        cosTheta = -cosTheta;
    }
    // Nearly equal ends would mean dividing by a sine close to zero, so At mixes the components
    // instead and the angle fields stay 0.
    arc.linear = cosTheta > 1.0f - glm::epsilon<float>();
    if (!arc.linear) {
        arc.angle = glm::acos(cosTheta);
        arc.sinAngle = glm::sin(arc.angle);
    }
    return arc;
}

glm::quat SlerpArc::At(float t) const {
    t = Clamp01(t);
    if (linear) {
        return Normalised(glm::quat(glm::mix(from.w, to.w, t), glm::mix(from.x, to.x, t),
                                    glm::mix(from.y, to.y, t), glm::mix(from.z, to.z, t)));
    }
    return Normalised((glm::sin((1.0f - t) * angle) * from + glm::sin(t * angle) * to) / sinAngle);
}

glm::vec3 Slerp(const glm::vec3& from, const glm::vec3& to, float t) {
    t = Clamp01(t);
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    // A vector this short has no usable direction, so plain mixing replaces the turn.
    if (fromLength < 1e-6f || toLength < 1e-6f) return glm::mix(from, to, t);
    const glm::vec3 a = from / fromLength;
    const glm::vec3 b = to / toLength;
    // Rounding can push the dot product of unit vectors just past 1, where acos gives NaN.
    const float cosAngle = std::clamp(glm::dot(a, b), -1.0f, 1.0f);
    const float angle = std::acos(cosAngle);
    // Length blends apart from direction: (2,0,0) to (0,4,0) at t 0.5 turns 45 degrees with length
    // 3, about (2.12, 2.12, 0).
    const float length = fromLength + (toLength - fromLength) * t;
    if (angle < 1e-5f) return glm::normalize(glm::mix(a, b, t)) * length;
    glm::vec3 axis = glm::cross(a, b);
    if (glm::dot(axis, axis) < 1e-12f) {
        // Opposite directions: turn about any axis at right angles to `from`.
        axis = glm::cross(a, glm::vec3(0, 1, 0));
        // When a itself points along Y, the first cross product vanishes too, so X is used.
        if (glm::dot(axis, axis) < 1e-12f) axis = glm::cross(a, glm::vec3(1, 0, 0));
    }
    const glm::quat turn = glm::angleAxis(angle * t, glm::normalize(axis));
    return (turn * a) * length;
}

float Angle(const glm::quat& a, const glm::quat& b) {
    // The absolute value treats q and -q as equal. The dot product is the cosine of half the
    // angle, hence the doubling: 0.7071 gives 45, so 90 degrees.
    const float d = std::min(std::abs(glm::dot(Normalised(a), Normalised(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

}  // namespace zr
