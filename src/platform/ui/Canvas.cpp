#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace zr {

void Canvas::Awake() {
    RectTransform::Of(GetGameObject());
}

bool Canvas::IsRootCanvas() const {
    for (GameObject* node = GetGameObject().GetParent(); node; node = node->GetParent()) {
        if (node->GetComponent<Canvas>()) return false;
    }
    return true;
}

Camera* Canvas::EventCamera() const {
    if (Camera* camera = worldCamera.Get()) return camera;
    return Camera::Main(GetWorld());
}

}  // namespace zr
