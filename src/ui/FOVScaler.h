#pragma once
// FOVScaler: keeps the main camera's horizontal view angle at defaultFOV on screens narrower
// than 9:16 by widening its vertical field of view (wider screens keep the 9:16 value).
//
// With fitLiveLens the lens is not fixed: whatever vertical field of view the camera was given
// this frame (the camera brain copies the live virtual camera's, blends and kicks included) is
// taken as authored for 9:16, and widened the same way after it. The scaler must then run its
// LateUpdate after the one that sets the lens (added after it on the same object).

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zr {

class Camera;

class FOVScaler : public Component {
  public:
    bool isVirtualCamera = false;  // true: never touches the camera
    bool updateInEditor = false;   // recompute every frame
    bool fitLiveLens = false;      // every frame, widen the lens the camera was given
    float defaultFOV = 35.98339f;  // horizontal, degrees

    // Vertical field of view = 2 atan(tan(defaultFOV / 2) / a), a = min(aspect, 9/16).
    void FixFOVNormalCam();
    // Virtual cameras keep their own lens: nothing.
    void FixFOVVirtualCam() {}
    // The horizontal angle (degrees) that a vertical one gives at a screen aspect.
    static float HorizontalFov(float verticalDegrees, float aspect);

    void Start() override;
    void Update() override;
    void LateUpdate() override;

  private:
    // With fitLiveLens: defaultFOV from the lens the camera holds, unless it is our own.
    void TakeLiveLens();

    Ref<Camera> cam;
    float defaultAspect = 0.5625f;
    float written_ = -1.0f;  // the field of view this scaler last gave the camera
};

}  // namespace zr
