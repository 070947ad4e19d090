#include "platform/camera/CameraBrain.h"

#include <algorithm>

#include "platform/camera/VirtualCameras.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/math/VectorMath.h"
#include "platform/render/Camera.h"

namespace zr {

void CameraBrain::LateUpdate() {
    const float dt =
        ignoreTimeScale ? GetWorld().time.unscaledDeltaTime : GetWorld().time.deltaTime;
    VirtualCamera* next = VirtualCameras::Of(GetWorld()).Live();
    if (next != live_.Get()) {
        live_ = next;
        if (next) {
            const float length = next->blendIn >= 0.0f ? next->blendIn : defaultBlend;
            blending_ = hadCamera_ && length > 0.0f;
            from_ = output_;
            blendLength_ = length;
            blendElapsed_ = 0.0f;
            next->Snap();
            hadCamera_ = true;
        }
    }
    if (!next) return;
    const CameraState target = next->UpdateState(dt);
    if (!blending_) {
        Show(target);
        return;
    }
    blendElapsed_ += dt;
    const float s = std::clamp(blendElapsed_ / blendLength_, 0.0f, 1.0f);
    const float w = s * s * (3.0f - 2.0f * s);
    Show({glm::mix(from_.position, target.position, w), Slerp(from_.rotation, target.rotation, w),
          from_.fieldOfView + (target.fieldOfView - from_.fieldOfView) * w});
    if (s >= 1.0f) blending_ = false;
}

void CameraBrain::Show(const CameraState& state) {
    output_ = state;
    GetTransform().SetPositionAndRotation(state.position, state.rotation);
    if (Camera* camera = GetGameObject().GetComponent<Camera>())
        camera->fieldOfView = state.fieldOfView;
}

}  // namespace zr
