#include "ui/CanvasModifier.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"

namespace zr {

void CanvasModifier::Init() {
    if (auto* canvas = GetGameObject().GetComponent<Canvas>()) {
        canvas->worldCamera = Camera::Main(GetWorld());
    }
    SetCanvasScaling();
}

void CanvasModifier::SetCanvasScaling() {
    auto* scaler = GetGameObject().GetComponent<CanvasScaler>();
    if (!scaler) return;
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    scaler->referenceResolution = {720.0f, 1280.0f};
    Camera* camera = Camera::Main(GetWorld());
    if (!camera) return;
    // The small bias keeps an aspect like 0.6, which float division may give as 0.5999999,
    // in its own tenth.
    const double cut = std::floor(static_cast<double>(camera->Aspect()) * 10.0 + 1e-4) / 10.0;
    scaler->matchWidthOrHeight = cut > 0.5 ? 1.0f : 0.0f;
}

void CanvasModifier::Reset() {
    if (auto* canvas = GetGameObject().GetComponent<Canvas>()) {
        canvas->renderMode = RenderMode::ScreenSpaceOverlay;
    }
}

}  // namespace zr
