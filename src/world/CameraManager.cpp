/*
 * Switches between mode cameras by turning their objects on and off, and leaves the blend to the
 * camera brain. Requests arrive over the bus or by direct call, and CameraOf turns the requested
 * type into an index into virtualCameras.
 */
#include "world/CameraManager.h"

#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "tools/BusSystem.h"

namespace zr {

void CameraManager::OnEnable() {
    BusSystem::OnChangeCameraType.Subscribe(this, &CameraManager::ChangeCamera);
    BusSystem::OnSetCameraFollow.Subscribe(this, &CameraManager::SetCameraFollowTarget);
}

void CameraManager::OnDisable() {
    BusSystem::OnChangeCameraType.Unsubscribe(this, &CameraManager::ChangeCamera);
    BusSystem::OnSetCameraFollow.Unsubscribe(this, &CameraManager::SetCameraFollowTarget);
}

void CameraManager::DeactivateAllCameras() {
    for (const auto& camera : virtualCameras) {
        if (VirtualCamera* c = camera.Get()) c->GetGameObject().SetActive(false);
    }
}

void CameraManager::ChangeCamera(PlayerCameraTypes playerCameraType, float duration) {
    // Looked up before anything is switched off, so a type without a camera leaves the current one
    // running.
    VirtualCamera* camera = CameraOf(playerCameraType);
    if (!camera) return;
    DeactivateAllCameras();
    // Set before the new camera is activated, so the new duration is in place when the switch
    // happens.
    if (CameraBrain* brain = cameraBrain.Get()) brain->defaultBlend = duration;
    camera->GetGameObject().SetActive(true);
}

void CameraManager::SetCameraFollowTarget(PlayerCameraTypes playerCameraType,
                                          Transform* followTarget) {
    if (VirtualCamera* camera = CameraOf(playerCameraType)) camera->follow = followTarget;
}

// Fails at the first active camera under another index: with cameras 0 and 1 both active, the
// answer is false for either type. It is also false when no camera is active.
bool CameraManager::OnlyLive(PlayerCameraTypes playerCameraType) const {
    bool live = false;
    for (std::size_t i = 0; i < virtualCameras.size(); ++i) {
        const VirtualCamera* camera = virtualCameras[i].Get();
        if (!camera || !camera->GetGameObject().ActiveSelf()) continue;
        if (i != static_cast<std::size_t>(playerCameraType)) return false;
        live = true;
    }
    return live;
}

VirtualCamera* CameraManager::CameraOf(PlayerCameraTypes playerCameraType) const {
    const auto index = static_cast<std::size_t>(playerCameraType);
    // A negative type value would turn into a huge index in the cast, so this one upper check
    // covers it too.
    VirtualCamera* camera = index < virtualCameras.size() ? virtualCameras[index].Get() : nullptr;
    if (!camera) {
        LogError("CameraManager: no virtual camera for {}", ToString(playerCameraType));
    }
    return camera;
}

}  // namespace zr
