#include "world/NitroController.h"

#include "platform/core/GameObject.h"
#include "tools/BusSystem.h"

namespace zr {

void NitroController::Interact(Transform& /*player*/) {
    GetGameObject().SetActive(false);
    // A pickup that gave nothing would only teach the player to ignore it.
    if (nitroAmount != 0.0f) BusSystem::CallCollectNitro(nitroAmount);
}

}  // namespace zr
