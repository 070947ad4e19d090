#include "ui/CanvasModifier.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UISystem.h"

namespace zr {

namespace {

glm::vec2 ScreenSize(World& world) {
    const Screen& screen = UISystem::Of(world).screen;
    return {screen.width, screen.height};
}

}  // namespace

void CanvasModifier::Init() {
    if (auto* canvas = GetGameObject().GetComponent<Canvas>()) {
        canvas->worldCamera = Camera::Main(GetWorld());
    }
    SetCanvasScaling();
}

float CanvasModifier::MatchFor(float aspect) {
    // The small bias keeps an aspect like 0.6, which float division may give as 0.5999999,
    // in its own tenth.
    const double cut = std::floor(static_cast<double>(aspect) * 10.0 + 1e-4) / 10.0;
    return cut > 0.5 ? 1.0f : 0.0f;
}

void CanvasModifier::SetCanvasScaling() {
    auto* scaler = GetGameObject().GetComponent<CanvasScaler>();
    if (!scaler) return;
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    scaler->referenceResolution = {720.0f, 1280.0f};
    // The screen, not the camera: a camera built with the scene still has its default size
    // until the renderer first draws with it.
    scaledFor_ = ScreenSize(GetWorld());
    if (!(scaledFor_.x > 0.0f && scaledFor_.y > 0.0f)) return;  // no shape to match yet
    scaler->matchWidthOrHeight = MatchFor(scaledFor_.x / scaledFor_.y);
}

void CanvasModifier::Update() {
    if (ScreenSize(GetWorld()) != scaledFor_) SetCanvasScaling();
}

void CanvasModifier::Reset() {
    if (auto* canvas = GetGameObject().GetComponent<Canvas>()) {
        canvas->renderMode = RenderMode::ScreenSpaceOverlay;
    }
}

}  // namespace zr
