#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace zr {

RectTransform* Graphic::GetRectTransform() const {
    return GetGameObject().GetComponent<RectTransform>();
}

void Graphic::Awake() {
    RectTransform::Of(GetGameObject());
}

}  // namespace zr
