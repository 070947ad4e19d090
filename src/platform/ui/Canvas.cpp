/*
 * Keeps enabled canvases in their world's ComponentList<Canvas>, joining on enable and leaving on
 * disable, and works out a canvas's nesting and camera on request.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/ComponentList.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace zr {

void Canvas::Awake() {
    RectTransform::Of(GetGameObject());
}

void Canvas::OnEnable() {
    ComponentList<Canvas>::Of(GetWorld()).Add(*this);
}

void Canvas::OnDisable() {
    ComponentList<Canvas>::Of(GetWorld()).Remove(*this);
}

bool Canvas::IsRootCanvas() const {
    // Starts at the parent, so a canvas never counts itself; a Canvas on an ancestor at whatever
    // height makes this one nested.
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
