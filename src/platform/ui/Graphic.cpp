/*
 * Ensures that a graphic has a RectTransform and reports its enabling and disabling to the UI
 * system, so that the system can renew its set of shown graphics.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace zr {

RectTransform* Graphic::GetRectTransform() const {
    return GetGameObject().GetComponent<RectTransform>();
}

void Graphic::Awake() {
    RectTransform::Of(GetGameObject());
}

void Graphic::OnEnable() {
    // Looks the system up without creating it; with none present there is nobody to tell.
    if (UISystem* ui = GetWorld().FindSystem<UISystem>()) ui->NoteGraphicsChanged();
}

void Graphic::OnDisable() {
    if (UISystem* ui = GetWorld().FindSystem<UISystem>()) ui->NoteGraphicsChanged();
}

}  // namespace zr
