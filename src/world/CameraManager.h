#pragma once
// CameraManager: keeps exactly one mode camera live (menu, driving or end view) and sets how
// long the camera brain blends to it. Listens to OnChangeCameraType and OnSetCameraFollow
// while enabled. A camera type without a camera in the list is logged and changes nothing.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "tools/PlayerCameraTypes.h"

namespace zr {

class CameraBrain;
class Transform;
class VirtualCamera;

class CameraManager : public Component {
  public:
    // Designer-set.
    Ref<CameraBrain> cameraBrain;
    std::vector<Ref<VirtualCamera>> virtualCameras;  // indexed by PlayerCameraTypes

    void OnEnable() override;
    void OnDisable() override;

    // Deactivates every mode camera's object, in list order.
    void DeactivateAllCameras();
    // Only that type's camera active; the brain blends to it over `duration` seconds.
    void ChangeCamera(PlayerCameraTypes playerCameraType, float duration);
    // That type's camera follows `followTarget` (null: follows nothing).
    void SetCameraFollowTarget(PlayerCameraTypes playerCameraType, Transform* followTarget);
    // Whether that type's camera is the only mode camera whose object is active.
    bool OnlyLive(PlayerCameraTypes playerCameraType) const;

  private:
    VirtualCamera* CameraOf(PlayerCameraTypes playerCameraType) const;
};

}  // namespace zr
