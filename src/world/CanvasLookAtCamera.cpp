/*
 * Looks up the main camera anew every frame, so the canvas turns to a new one without being told.
 */
#include "world/CanvasLookAtCamera.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace zr {

void CanvasLookAtCamera::LateUpdate() {
    if (Camera* camera = Camera::Main(GetWorld())) {
        GetTransform().LookAt(camera->GetTransform().Position());
    }
}

}  // namespace zr
