#pragma once
// FOVScaler: keeps the main camera's horizontal view angle at defaultFOV on screens narrower
// than 9:16 by widening its vertical field of view (wider screens keep the 9:16 value).

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zr {

class Camera;

class FOVScaler : public Component {
  public:
    bool isVirtualCamera = false;  // true: never touches the camera
    bool updateInEditor = false;   // recompute every frame
    float defaultFOV = 35.98339f;  // horizontal, degrees

    // Vertical field of view = 2 atan(tan(defaultFOV / 2) / a), a = min(aspect, 9/16).
    void FixFOVNormalCam();
    // Virtual cameras keep their own lens: nothing.
    void FixFOVVirtualCam() {}

    void Start() override;
    void Update() override;

  private:
    Ref<Camera> cam;
    float defaultAspect = 0.5625f;
};

}  // namespace zr
