/*
 * Works out a virtual camera's pose from its targets and writes it to the component's own
 * transform. Stepping and snapping both settle the position first, because the look direction is
 * measured from it. The transform is also where the next damped step starts, so together with
 * velocity_ it holds the smoothing state.
 */
#include "platform/camera/VirtualCamera.h"

#include <cmath>

#include "platform/camera/VirtualCameras.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/math/VectorMath.h"

namespace zr {

glm::vec3 VirtualCamera::DesiredPosition() const {
    if (const Transform* target = follow.Get()) {
        return target->Position() + target->Rotation() * followOffset;
    }
    return GetTransform().Position();
}

glm::quat VirtualCamera::DesiredRotation(const glm::vec3& position) const {
    if (const Transform* target = lookAt.Get()) {
        const glm::vec3 point = target->Position() + target->Rotation() * lookAtOffset;
        // A target on top of the camera gives no direction to look in, so the object's own
        // rotation is used.
        if (glm::length(point - position) > 1e-5f) return LookRotation(point - position);
    }
    return GetTransform().Rotation();
}

CameraState VirtualCamera::UpdateState(float seconds) {
    Transform& own = GetTransform();
    const glm::vec3 goal = DesiredPosition();
    const glm::vec3 position = followDamping > 0.0f ? SmoothDamp(own.Position(), goal, velocity_,
                                                                 followDamping, kInfinity, seconds)
                                                    : goal;
    glm::quat rotation = DesiredRotation(position);
    if (lookAtDamping > 0.0f && lookAt) {
        // The share turned depends on elapsed time: with a damping of 0.5, a step of 0.5 s covers
        // 1 - 1/e, about 63% of the remaining turn.
        rotation = Slerp(own.Rotation(), rotation, 1.0f - std::exp(-seconds / lookAtDamping));
    }
    own.SetPositionAndRotation(position, rotation);
    CameraState state{position, rotation, fieldOfView};
    if (const Transform* target = lookAt.Get()) {
        state.aims = true;
        // The aim is the target point itself, even while the damped rotation still lags behind it.
        state.aim = target->Position() + target->Rotation() * lookAtOffset;
    }
    return state;
}

void VirtualCamera::Snap() {
    // Speed left from before the jump would push the next damped step off the goal.
    velocity_ = glm::vec3(0.0f);
    const glm::vec3 position = DesiredPosition();
    GetTransform().SetPositionAndRotation(position, DesiredRotation(position));
}

void VirtualCamera::OnEnable() {
    VirtualCameras::Of(GetWorld()).Add(*this);
}

void VirtualCamera::OnDisable() {
    VirtualCameras::Of(GetWorld()).Remove(*this);
}

}  // namespace zr
