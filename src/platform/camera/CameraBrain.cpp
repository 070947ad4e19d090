/*
 * Drives the real camera from whichever virtual camera is live. LateUpdate detects a change of
 * live camera, asks the live one for its state and passes either that state or a blend to Show.
 * Show records what was displayed in output_, which becomes the starting view of the next blend.
 */
#include "platform/camera/CameraBrain.h"

#include <algorithm>

#include "platform/camera/VirtualCameras.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/VectorMath.h"
#include "platform/render/Camera.h"

namespace zr {

namespace {

// The shortest turn taking unit vector `a` onto unit vector `b` (about up when they oppose).
glm::quat FromTo(const glm::vec3& a, const glm::vec3& b) {
    // (1 + cos, cross product) normalised is the half-angle quaternion. Both parts vanish when the
    // vectors oppose, hence the separate half turn, whose axis falls back to x when `a` is
    // vertical.
    const float d = glm::dot(a, b);
    if (d < -0.9999f) {
        glm::vec3 axis = glm::cross(glm::vec3(0, 1, 0), a);
        if (glm::length(axis) < 1e-4f) axis = glm::vec3(1, 0, 0);
        return glm::angleAxis(3.14159265f, glm::normalize(axis));
    }
    const glm::vec3 c = glm::cross(a, b);
    return glm::normalize(glm::quat(1.0f + d, c.x, c.y, c.z));
}

}  // namespace

void CameraBrain::LateUpdate() {
    const float dt =
        ignoreTimeScale ? GetWorld().time.unscaledDeltaTime : GetWorld().time.deltaTime;
    VirtualCamera* next = VirtualCameras::Of(GetWorld()).Live();
    if (next != live_.Get()) {
        live_ = next;
        if (next) {
            const float length = next->blendIn >= 0.0f ? next->blendIn : defaultBlend;
            // A zero length cuts at once, which also keeps blendLength_ above zero for the
            // division below.
            blending_ = hadCamera_ && length > 0.0f;
            // Starting from the displayed view means a change in mid-blend carries on without a
            // jump.
            from_ = output_;
            blendLength_ = length;
            blendElapsed_ = 0.0f;
            next->Snap();
            hadCamera_ = true;
        }
    }
    // With no live camera the real one keeps its last pose.
    if (!next) return;
    const CameraState target = next->UpdateState(dt);
    if (!blending_) {
        Show(target);
        return;
    }
    blendElapsed_ += dt;
    const float s = std::clamp(blendElapsed_ / blendLength_, 0.0f, 1.0f);
    // Smoothstep: s = 0.25 gives w = 0.156, and 0.5 gives 0.5.
    const float w = s * s * (3.0f - 2.0f * s);
    CameraState blend{glm::mix(from_.position, target.position, w),
                      Slerp(from_.rotation, target.rotation, w),
                      from_.fieldOfView + (target.fieldOfView - from_.fieldOfView) * w};
    if (from_.aims && target.aims) {
        // Aimed views: the aim point slides from one subject to the other and the camera swings
        // round it, so the view never turns away to whatever stands beside.
        const glm::vec3 a = from_.position - from_.aim;
        const glm::vec3 b = target.position - target.aim;
        const float la = glm::length(a);
        const float lb = glm::length(b);
        if (la > 1e-4f && lb > 1e-4f) {
            const glm::quat swing = Slerp(glm::quat(1, 0, 0, 0), FromTo(a / la, b / lb), w);
            blend.aims = true;
            blend.aim = glm::mix(from_.aim, target.aim, w);
            // Direction and distance blend separately: from 4 to 8 units away, the halfway
            // distance is 6. Mixing positions directly could carry the camera through the subject.
            blend.position = blend.aim + swing * (a / la) * (la + (lb - la) * w);
            blend.rotation = LookRotation(blend.aim - blend.position);
        }
    }
    Show(blend);
    // Cleared only after the final blended view is shown; from the next update the target is shown
    // directly.
    if (s >= 1.0f) blending_ = false;
}

void CameraBrain::Show(const CameraState& state) {
    output_ = state;
    GetTransform().SetPositionAndRotation(state.position, state.rotation);
    if (Camera* camera = GetGameObject().GetComponent<Camera>())
        camera->fieldOfView = state.fieldOfView;
}

}  // namespace zr
