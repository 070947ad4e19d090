#pragma once
// CameraBrain: sits on the real camera (Camera, render/Camera.h) and each LateUpdate copies
// the live virtual camera's pose and field of view onto it. When the live camera changes it
// blends, ease in and out, from the view shown at that moment to the new camera over the new
// camera's blendIn, or defaultBlend when that is negative. The first camera is cut to. When
// both views look at a point the blend moves that point instead of turning the rotation.
// Blends and damping run on real time by default, so a paused game still changes views.

#include "platform/camera/CameraState.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zr {

class CameraBrain : public Component {
  public:
    float defaultBlend = 2.0f;    // seconds
    bool ignoreTimeScale = true;  // false: blends and damping follow the game's time scale

    // The virtual camera shown (blended to), or null.
    VirtualCamera* ActiveCamera() const { return live_.Get(); }
    bool IsBlending() const { return blending_; }
    // The pose last given to the camera.
    const CameraState& Output() const { return output_; }

    void LateUpdate() override;

  private:
    void Show(const CameraState& state);

    Ref<VirtualCamera> live_;
    bool hadCamera_ = false;
    bool blending_ = false;
    float blendLength_ = 0.0f;
    float blendElapsed_ = 0.0f;
    CameraState from_;
    CameraState output_;
};

}  // namespace zr
